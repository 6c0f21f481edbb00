#include "editor/key_loop.h"

#include "editor/batch_files.h"
#include "editor/colour_screen.h"
#include "editor/editor_screen.h"
#include "editor/entry_editing.h"
#include "editor/entry_line.h"
#include "editor/exit_key.h"
#include "editor/help_screen.h"
#include "editor/location_screen.h"
#include "editor/menu_files.h"
#include "editor/modes.h"

namespace orbloft {

namespace {

// F10: the save questions of a changed menu and a changed batch file, in that order. True
// when the editor may end; a save that failed keeps it running in the mode of that file.
bool mayEnd(EditorState& state, Platform& platform) {
  if (state.menuChanged && !offerMenuSave(state, platform)) {
    enterMenuNameMode(state, platform);
    return false;
  }
  if (state.batchChanged && !offerBatchSave(state, platform)) {
    enterBatchNameMode(state, platform);
    return false;
  }
  return true;
}

// What an entry made on the prompt line does in the current mode.
void takeEntryMade(EditorState& state, Platform& platform) {
  switch (state.mode) {
    case Mode::kMenuName:
      takeMenuName(state, platform);
      break;
    case Mode::kBatchName:
      takeBatchName(state, platform);
      break;
    case Mode::kText:
      storeEntry(state, platform);
      break;
  }
}

// Carries out a command key; false when the editor is to end.
bool carryOut(EditorState& state, Platform& platform, Command command) {
  switch (command) {
    case Command::kHelp:
      openHelp(state, platform);
      break;
    case Command::kLocation:
      chooseLocation(state, platform);
      break;
    case Command::kColours:
      chooseColours(state, platform);
      break;
    case Command::kMenu:
      enterMenuNameMode(state, platform);
      break;
    case Command::kBatchFile:
      enterBatchNameMode(state, platform);
      break;
    case Command::kText:
      enterTextMode(state, platform);
      break;
    case Command::kInsertRow:
      insertRow(state, platform);
      break;
    case Command::kDeleteRow:
      deleteRow(state, platform);
      break;
    case Command::kExit:
      return !mayEnd(state, platform);
    case Command::kUp:
    case Command::kDown:
    case Command::kLeft:
    case Command::kRight:
    case Command::kFirstRow:
    case Command::kLastRow:
      moveField(state, platform, command);
      break;
  }
  return true;
}

}  // namespace

void runKeyLoop(EditorState& state, Platform& outer) {
  ExitKeyTerminal terminal(outer.terminal);
  Platform platform = outer.withTerminal(terminal);
  bool opened = false;
  for (;;) {
    try {
      if (!opened) {
        opened = true;
        openMenu(state, platform);
      }
      auto command = takeEntry(state, platform);
      if (!command) {
        takeEntryMade(state, platform);
      } else if (!carryOut(state, platform, *command)) {
        return;
      }
    } catch (const ExitKeyPressed&) {
      // The save questions are asked on the main screen, as F10 asks them.
      if (state.awayFromMainScreen) {
        drawFrame(state, platform.screen);
        writeFunctionKeyBar(state, platform.screen);
        returnToMainScreen(state, platform);
      }
      if (mayEnd(state, platform)) return;
      terminal.endingStopped();
    }
  }
}

}  // namespace orbloft
