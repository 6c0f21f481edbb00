#include "editor/new_files.h"

#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/help_file.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNewMenuQuestion =
    "Do you want to start the new menu with the text currently showing (Y/N)?";
inline constexpr std::string_view kNewFileQuestion =
    "Do you want to start the new file with the text currently showing (Y/N)?";
inline constexpr int kNewFileCursor = 74;

// A file begun empty: rows 0 to 18 blank, on screen too, and nothing of the file shown
// before it in the rows off the screen, which a save would otherwise write into the new
// file unseen.
void beginEmpty(EditorState& state, Screen& screen, Half half) {
  for (int row = 0; row < kShownRows; ++row) state.table.blankRow(row, half);
  drawRows(state, screen, half, 0, kLastShownRow);
  state.table.emptyUnshownRows(half);
}

}  // namespace

NewMenu beginNewMenu(EditorState& state, Platform& platform) {
  state.menuEncoding = newMenuEncoding(platform.files);
  if (state.isMainMenu()) {
    state.settings = kNewMainSettingsLine;
    if (!state.helpLoaded) loadHelp(state, platform);
    drawFrame(state, platform.screen);
    beginEmpty(state, platform.screen, Half::kMenu);
    return NewMenu::kLoaded;
  }
  state.menuChanged = askYesNo(state, platform, kNewMenuQuestion, kNewFileCursor, false);
  if (!state.menuChanged) beginEmpty(state, platform.screen, Half::kMenu);
  writeEntryPrompt(state, platform.screen);
  return NewMenu::kAsked;
}

void beginNewBatchFile(EditorState& state, Platform& platform) {
  if (!state.batchTried) {
    beginEmpty(state, platform.screen, Half::kBatch);
    state.batchChanged = false;
  } else {
    state.batchChanged = askYesNo(state, platform, kNewFileQuestion, kNewFileCursor, false);
    if (!state.batchChanged) beginEmpty(state, platform.screen, Half::kBatch);
  }
  state.batchTried = true;
  writeEntryPrompt(state, platform.screen);
}

}  // namespace orbloft
