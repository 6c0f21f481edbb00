#include "editor/new_files.h"

#include "common/menu_file.h"
#include "editor/help_file.h"
#include "editor/modes.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNewMenuQuestion =
    "Do you want to start the new menu with the text currently showing (Y/N)?";
inline constexpr std::string_view kNewFileQuestion =
    "Do you want to start the new file with the text currently showing (Y/N)?";
inline constexpr int kNewFileCursor = 74;

// A file begun empty: rows 0 to 18 blank, and nothing of the file shown before it in the
// rows off the screen, which a save would otherwise write into the new file unseen. A batch
// file's rows show in section 4.
void beginEmpty(EditorState& state, Half half) {
  FileRows& rows = state.file(half).rows;
  for (int row = 0; row < kShownRows; ++row) rows.blankRow(row);
  rows.emptyUnshownRows();
  if (half == Half::kBatch) state.panel = SidePanel::kBatchRows;
}

}  // namespace

Ending beginNewFile(EditorState& state, Platform& platform, Half half) {
  OpenFile& file = state.file(half);
  file.encoding = half == Half::kMenu ? newMenuEncoding(platform.files) : Encoding{};
  if (half == Half::kMenu && state.isMainMenu()) {
    state.settings = kNewMainSettingsLine;
    if (!state.helpLoaded && loadHelp(state, platform) == Ending::kExitKey) {
      return Ending::kExitKey;
    }
    beginEmpty(state, half);
    finishLoad(state, half);
    return Ending::kDone;
  }
  if (!file.tried) {
    beginEmpty(state, half);
    return Ending::kDone;
  }
  const Ending answer =
      askYesNo(state, platform, half == Half::kMenu ? kNewMenuQuestion : kNewFileQuestion,
               kNewFileCursor, false);
  if (answer == Ending::kExitKey) return answer;
  state.message.reset();
  file.changed = answer == Ending::kYes;
  if (!file.changed) beginEmpty(state, half);
  return Ending::kDone;
}

}  // namespace orbloft
