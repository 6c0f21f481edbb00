#include "editor/menu_files.h"

#include <vector>

#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/names.h"
#include "editor/new_files.h"
#include "editor/questions.h"
#include "editor/unshown_lines.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kMenuSaveQuestion =
    "Do you want to save changes made to the above menu (Y/N)?";
inline constexpr int kMenuSaveCursor = 59;
// The same when another program has changed the file since it was opened.
inline constexpr std::string_view kMenuOverQuestion =
    "Do you want to save changes made to the above menu over it (Y/N)?";
inline constexpr int kMenuOverCursor = 67;
inline constexpr std::string_view kFunctionKeysBelow = "FUNCTION KEYS DEFINED BELOW";
// Why a menu file too large to be read whole is not saved.
inline constexpr std::string_view kNotReadWhole =
    " is too large to be read whole: it is kept as it is";
// The lines the editor reads of a menu file: all of them, within the bound of every reader.
inline constexpr int kMostMenuLines = static_cast<int>(ReadLimits{}.lines) - 1;

// The end of every menu load: section 4 and the function summary, then menu-name mode.
void finishMenuLoad(EditorState& state, Platform& platform) {
  Screen& screen = platform.screen;
  if (!state.firstLoadDone) {
    state.firstLoadDone = true;
    for (int row = 0; row < kShownRows; ++row) state.table.blankRow(row, Half::kBatch);
    drawRows(state, screen, Half::kBatch, 0, kLastShownRow);
    writeAt(screen, screenRowOf(kLastShownRow), 53, kFunctionKeysBelow, brightColours(state));
  } else {
    drawRows(state, screen, Half::kBatch, 0, 9);
    showFunctionSummary(state, screen);
  }
  enterMenuNameMode(state, platform);
}

}  // namespace

void enterMenuNameMode(EditorState& state, Platform& platform) {
  state.mode = Mode::kMenuName;
  showFieldPlainly(state, platform.screen);
  writeBatchName(state, platform.screen, false);
  writeMenuName(state, platform.screen, true);
  writeEntryPrompt(state, platform.screen);
}

void takeMenuName(EditorState& state, Platform& platform) {
  std::string name = menuNameOf(state.entry);
  if (state.menuChanged && !offerMenuSave(state, platform)) {
    enterMenuNameMode(state, platform);
    return;
  }
  writeEntryPrompt(state, platform.screen);
  state.menuName = name;
  writeMenuName(state, platform.screen, true);
  openMenu(state, platform);
}

void openMenu(EditorState& state, Platform& platform) {
  const bool isMain = state.isMainMenu();
  // Taken before the file is read: a change made between the two is then taken as one
  // made after the read, and the save asks about it.
  state.menuIdentity = platform.files.identity(menuFileName(state.menuName));
  auto file = readMenuFile(platform.files, state.menuName, isMain, kMostMenuLines);
  writeReasonRow(state, platform.screen, "");
  state.menuFileKept = false;
  // A MAIN menu file without a line has no settings line: it counts as missing.
  if (!file || (isMain && !file->settings)) {
    if (beginNewMenu(state, platform) == NewMenu::kLoaded) finishMenuLoad(state, platform);
    return;
  }
  state.menuChanged = false;
  state.menuFileKept = file->cut;
  state.menuEncoding = std::move(file->encoding);
  if (isMain) {
    state.settings = *file->settings;
    drawFrame(state, platform.screen);
  }
  const std::string shownName = fileNameShown(platform.files, menuFileName(state.menuName));
  std::optional<std::string> notice =
      file->cut ? shownName + std::string(kNotReadWhole)
                : unshownNotice(unshownIn(file->entries, Half::kMenu), Half::kMenu, shownName);
  state.table.loadFile(Half::kMenu, std::move(file->entries));
  drawRows(state, platform.screen, Half::kMenu, 0, kLastShownRow);
  if (notice) writeReasonRow(state, platform.screen, *notice);
  finishMenuLoad(state, platform);
}

bool offerMenuSave(EditorState& state, Platform& platform) {
  if (!askToSave(state, platform, menuFileName(state.menuName), state.menuIdentity,
                 {kMenuSaveQuestion, kMenuSaveCursor}, {kMenuOverQuestion, kMenuOverCursor})) {
    return true;
  }
  return saveMenu(state, platform);
}

bool saveMenu(EditorState& state, Platform& platform) {
  const std::string fileName = menuFileName(state.menuName);
  if (state.menuFileKept) {
    reportSaveFailure(state, platform, fileName,
                      fileNameShown(platform.files, fileName) + std::string(kNotReadWhole));
    return false;
  }
  std::vector<std::string> lines;
  if (state.isMainMenu()) lines.push_back(state.settings);
  for (int row = 0; row < kTableRows; ++row) state.table.markKeyless(row);
  for (auto& line : state.table.linesOf(Half::kMenu)) lines.push_back(std::move(line));
  FileResult written = platform.files.rewrite(fileName, lines, state.menuEncoding);
  if (!written) {
    reportSaveFailure(state, platform, fileName, written.error);
    return false;
  }
  state.menuChanged = false;
  state.menuIdentity = platform.files.identity(fileName);
  return true;
}

}  // namespace orbloft
