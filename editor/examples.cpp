/*
 * Reads the two example documents and draws them on the help's screen. readExamples leaves their
 * lines in an Examples, which the help screen keeps while a topic is open, so repainting reads no
 * file. A document that could not be read stays nullopt, and paintExamples then skips both its
 * name and its contents.
 */
#include "editor/examples.h"

#include "common/menu_file.h"
#include "common/utf8.h"
#include "editor/editor_screen.h"
#include "editor/own_documents.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kExampleMenu = "K_EXPL1.DAT";
inline constexpr std::string_view kExampleMenuName = "EXPL1 ";
inline constexpr std::string_view kExampleBatchFile = "K_SS.BAT";
inline constexpr std::string_view kExampleBatchName = "K_SS    ";
inline constexpr int kExampleEntries = 7;
inline constexpr size_t kLinesBeforeBatchFile = 9;

// The example submenu: its lines 1, 3 to 7 and 9 as the entries on rows 4 to 10.
void paintExampleMenu(Screen& screen, const std::vector<std::string>& lines) {
  size_t next = 0;
  for (int e = 1; e <= kExampleEntries; ++e) {
    if (e == 2 || e == kExampleEntries) ++next;  // lines 2 and 8 are not shown
    // Tested after the skip: a menu of eight lines stops at e = 7 with six rows painted.
    if (next >= lines.size()) return;
    EntryFields fields = editorFields(lines[next++]);
    const int row = e + 3;
    screen.printAt(row, sectionColumn(1), fields.key, kCellColours);
    screen.printAt(row, sectionColumn(2), fields.function, kCellColours);
    screen.printAt(row, sectionColumn(3), fields.text, kCellColours);
  }
}

// The example batch file: every line in section 4 from row 4 down, as far as the screen goes.
void paintExampleBatchFile(Screen& screen, const std::vector<std::string>& lines) {
  int row = 4;
  for (const auto& line : lines) {
    if (row > Screen::kRows) return;
    screen.printAt(row++, sectionColumn(kBatchSection), toWidth(line, kBatchLineWidth),
                   kCellColours);
  }
}

}  // namespace

Examples readExamples(const EditorState& state, const Files& files, bool withBatchFile) {
  Examples examples;
  examples.menu = readOwnDocument(state, files, kExampleMenu);
  // A menu of eight lines is still returned, but without the batch file.
  if (examples.menu && examples.menu->size() >= kLinesBeforeBatchFile && withBatchFile) {
    examples.batch = readOwnDocument(state, files, kExampleBatchFile);
  }
  return examples;
}

// Takes flags, not an Examples, because the help screen also repaints names from earlier topics
// whose lines it has dropped.
void paintExampleNames(Screen& screen, bool menuShown, bool batchShown) {
  if (menuShown) screen.printAt(2, kMenuNameColumn, kExampleMenuName, kCellColours);
  if (batchShown) screen.printAt(2, kBatchNameColumn, kExampleBatchName, kCellColours);
}

void paintExamples(const Examples& examples, Screen& screen) {
  paintExampleNames(screen, examples.menu.has_value(), examples.batch.has_value());
  if (examples.menu) paintExampleMenu(screen, *examples.menu);
  if (examples.batch) paintExampleBatchFile(screen, *examples.batch);
}

}  // namespace orbloft
