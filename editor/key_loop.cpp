#include "editor/key_loop.h"

#include "editor/colour_screen.h"
#include "editor/ending.h"
#include "editor/entry_editing.h"
#include "editor/entry_line.h"
#include "editor/help_screen.h"
#include "editor/location_screen.h"
#include "editor/open_file.h"

namespace orbloft {

namespace {

// F10 and Ctrl-\: the save questions of a changed menu and a changed batch file, in that
// order, asked on the main screen; Ctrl-\ pressed again meanwhile is dropped. True when the
// editor may end; a save that failed keeps it running in the mode of that file.
bool mayEnd(EditorState& state, Platform& platform) {
  state.ending = true;
  for (Half half : {Half::kMenu, Half::kBatch}) {
    if (!state.file(half).changed) continue;
    if (offerSave(state, platform, half) == Ending::kFailed) {
      state.ending = false;
      state.mode = half == Half::kMenu ? Mode::kMenuName : Mode::kBatchName;
      return false;
    }
  }
  return true;
}

// Whether a command moves the blinking field, storing what was typed.
bool movesField(Command command) {
  switch (command) {
    case Command::kUp:
    case Command::kDown:
    case Command::kLeft:
    case Command::kRight:
    case Command::kFirstRow:
    case Command::kLastRow:
      return true;
    default:
      return false;
  }
}

// What an entry made on the prompt line does in the current mode.
Ending takeEntryMade(EditorState& state, Platform& platform) {
  switch (state.mode) {
    case Mode::kMenuName:
      return takeName(state, platform, Half::kMenu);
    case Mode::kBatchName:
      return takeName(state, platform, Half::kBatch);
    case Mode::kText:
      storeEntry(state);
      break;
  }
  return Ending::kDone;
}

// Carries out a command key. Every key but those that move the field drops what was typed.
Ending carryOut(EditorState& state, Platform& platform, Command command) {
  if (!movesField(command)) state.entry.clear();
  switch (command) {
    case Command::kHelp:
      return openHelp(state, platform);
    case Command::kLocation:
      return chooseLocation(state, platform);
    case Command::kColours:
      return chooseColours(state, platform);
    case Command::kMenu:
      state.mode = Mode::kMenuName;
      break;
    case Command::kBatchFile:
      state.mode = Mode::kBatchName;
      break;
    case Command::kText:
      enterTextMode(state);
      break;
    case Command::kInsertRow:
      insertRow(state);
      break;
    case Command::kDeleteRow:
      deleteRow(state);
      break;
    case Command::kExit:
      break;  // the loop ends the editor
    case Command::kUp:
    case Command::kDown:
    case Command::kLeft:
    case Command::kRight:
    case Command::kFirstRow:
    case Command::kLastRow:
      moveField(state, command);
      break;
  }
  return Ending::kDone;
}

}  // namespace

void runKeyLoop(EditorState& state, Platform& platform) {
  bool toEnd = openFile(state, platform, Half::kMenu) == Ending::kExitKey;
  for (;;) {
    if (toEnd && mayEnd(state, platform)) return;
    const auto command = takeEntry(state, platform);
    const Ending ended =
        command ? carryOut(state, platform, *command) : takeEntryMade(state, platform);
    toEnd = command == Command::kExit || ended == Ending::kExitKey;
  }
}

}  // namespace orbloft
