#include "editor/menu_files.h"

#include <vector>

#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/names.h"
#include "editor/new_files.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kMenuSaveQuestion =
    "Do you want to save changes made to the above menu (Y/N)?";
inline constexpr int kMenuSaveCursor = 59;
inline constexpr std::string_view kFunctionKeysBelow = "FUNCTION KEYS DEFINED BELOW";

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
  auto file = readMenuFile(platform.files, state.menuName, isMain, kEditorEntryLines);
  // A MAIN menu file without a line has no settings line: it counts as missing.
  if (!file || (isMain && !file->settings)) {
    if (beginNewMenu(state, platform) == NewMenu::kLoaded) finishMenuLoad(state, platform);
    return;
  }
  state.menuChanged = false;
  state.menuEncoding = std::move(file->encoding);
  if (isMain) {
    state.settings = *file->settings;
    drawFrame(state, platform.screen);
  }
  for (int row = 0; row < kShownRows; ++row) {
    size_t index = static_cast<size_t>(row);
    if (index < file->entries.size()) {
      state.table.setEntry(row, editorFields(file->entries[index]));
    } else {
      state.table.blankRow(row, Half::kMenu);
    }
  }
  drawRows(state, platform.screen, Half::kMenu, 0, kLastShownRow);
  finishMenuLoad(state, platform);
}

bool offerMenuSave(EditorState& state, Platform& platform) {
  if (!askYesNo(state, platform, kMenuSaveQuestion, kMenuSaveCursor, true)) return true;
  return saveMenu(state, platform);
}

bool saveMenu(EditorState& state, Platform& platform) {
  std::vector<EntryFields> rows;
  for (int row = 0; row < kTableRows; ++row) {
    EntryFields fields = state.table.entry(row);
    if (!fields.key.empty() && fields.key[0] == ' ') {
      fields.key[0] = '.';
      state.table.setEntry(row, fields);
    }
    rows.push_back(fields);
  }
  std::optional<std::string> settings;
  if (state.isMainMenu()) settings = state.settings;
  FileResult written =
      writeMenuFile(platform.files, state.menuName, settings, rows, state.menuEncoding);
  if (!written) {
    reportSaveFailure(state, platform, menuFileName(state.menuName), written.error);
    return false;
  }
  state.menuChanged = false;
  return true;
}

}  // namespace orbloft
