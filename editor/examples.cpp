#include "editor/examples.h"

#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/own_documents.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kExampleMenu = "K_EXPL1.DAT";
inline constexpr std::string_view kExampleMenuName = "EXPL1 ";
inline constexpr std::string_view kExampleBatchFile = "K_SS.BAT";
inline constexpr std::string_view kExampleBatchName = "K_SS    ";
inline constexpr int kExampleEntries = 7;

// The example submenu: its lines 1, 3 to 7 and 9 as the entries on rows 4 to 10.
void showExampleMenu(Screen& screen, const std::vector<std::string>& lines) {
  writeAt(screen, 2, kMenuNameColumn, kExampleMenuName, kCellColours);
  size_t next = 0;
  for (int e = 1; e <= kExampleEntries; ++e) {
    if (e == 2 || e == kExampleEntries) ++next;  // lines 2 and 8 are not shown
    if (next >= lines.size()) return;
    EntryFields fields = editorFields(lines[next++]);
    const int row = e + 3;
    writeAt(screen, row, sectionColumn(1), fields.key, kCellColours);
    writeAt(screen, row, sectionColumn(2), fields.function, kCellColours);
    writeAt(screen, row, sectionColumn(3), fields.text, kCellColours);
  }
}

// The example batch file: every line in section 4 from row 4 down, as far as the screen goes.
void showExampleBatchFile(Screen& screen, const std::vector<std::string>& lines) {
  writeAt(screen, 2, kBatchNameColumn, kExampleBatchName, kCellColours);
  int row = 4;
  for (const auto& line : lines) {
    if (row > Screen::kRows) return;
    writeAt(screen, row++, sectionColumn(kBatchSection), fitted(line, kBatchLineWidth),
            kCellColours);
  }
}

}  // namespace

void showExamples(const EditorState& state, Platform& platform, bool withBatchFile) {
  auto menu = readOwnDocument(state, platform.files, kExampleMenu);
  if (!menu) return;
  showExampleMenu(platform.screen, *menu);
  if (menu->size() < 9 || !withBatchFile) return;
  if (auto batch = readOwnDocument(state, platform.files, kExampleBatchFile)) {
    showExampleBatchFile(platform.screen, *batch);
  }
}

}  // namespace orbloft
