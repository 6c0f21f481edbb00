// The mouse in K_EDIT: a click on a label of the function-key bar is that key, on a field of
// the table (in text mode) moves the blinking field there as the arrows would, on the Y or
// N of a question is that answer; the wheel moves the blinking field a row. Clicked on the
// screen as the editor drew it, through the scripted terminal.
#include <gtest/gtest.h>

#include "editor/editor_screen.h"
#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::coloured;
using test::kBlinkingCell;
using test::menuLine;
using test::runEditorOn;
using test::TestRig;
using test::writeMain;

// The screen row and column of a table field, and the bar's labels.
constexpr int rowOf(int tableRow) {
  return tableRow + 4;
}
constexpr int kKeyColumn = 1, kFunctionColumn = 5, kTextColumn = 16, kBatchColumn = 53;
constexpr int kBarRow = 25, kF7Column = 50, kF10Column = 76;

struct Placed {
  int row;
  int col;
  int width;
};

// Where a click on the table leaves the blinking field, from F7 at row 0, section 1.
TEST(EditorMouse, AClickOnAFieldMovesTheBlinkingFieldThere) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> clicks;  // after F7 clicked on the bar
    Placed field;
  } const cases[] = {
      {"a field further down and right",
       {{rowOf(5), kTextColumn + 10}},
       {rowOf(5), kTextColumn, 35}},
      {"its last cell", {{rowOf(18), kFunctionColumn + 8}}, {rowOf(18), kFunctionColumn, 9}},
      {"into section 4", {{rowOf(2), kBatchColumn}}, {rowOf(2), kBatchColumn, 27}},
      {"there and back",
       {{rowOf(7), kTextColumn}, {rowOf(1), kKeyColumn + 1}},
       {rowOf(1), kKeyColumn, 2}},
      {"between two fields: nothing", {{rowOf(3), 3}}, {rowOf(0), kKeyColumn, 2}},
      {"the header: nothing", {{2, kTextColumn}}, {rowOf(0), kKeyColumn, 2}},
      {"the summary over section 4: nothing",
       {{rowOf(12), kBatchColumn + 3}},
       {rowOf(0), kKeyColumn, 2}},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {menuLine("A", "GAMES", "Games")});
    rig.terminal.click(kBarRow, kF7Column);
    for (auto [row, col] : c.clicks) rig.terminal.click(row, col);
    runEditorOn(rig);
    EXPECT_TRUE(coloured(rig, c.field.row, c.field.col, c.field.width, kBlinkingCell)) << c.what;
  }
}

// What was typed goes into the field the blinking field leaves, as with an arrow; a field is
// clicked only in text mode, and the wheel moves a row a turn.
TEST(EditorMouse, AClickStoresWhatWasTypedAsAnArrowWould) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "GAMES", "Games")});
  rig.terminal.click(rowOf(4), kTextColumn);  // menu-name mode: nothing
  rig.terminal.keys({"F7"}).type("B").click(rowOf(3), kTextColumn).type("Third").keys({"Enter"});
  rig.terminal.wheel(false).wheel(false).type("Fifth").keys({"Enter"}).wheel(true);
  runEditorOn(rig);
  EXPECT_EQ(rig.text(rowOf(0), kKeyColumn, 2), "B ");
  EXPECT_EQ(rig.text(rowOf(3), kTextColumn, 5), "Third");
  EXPECT_EQ(rig.text(rowOf(5), kTextColumn, 5), "Fifth");
  EXPECT_TRUE(coloured(rig, rowOf(4), kTextColumn, 35, kBlinkingCell));
}

// The bar's F10 and the question's answers by the mouse: N leaves the menu unsaved, Y saves.
TEST(EditorMouse, TheBarAndTheAnswersOfAQuestion) {
  for (char answer : {'N', 'Y'}) {
    TestRig rig;
    writeMain(rig, {menuLine("A", "GAMES", "Games")});
    const std::string before = rig.readBytes("K_MAIN.DAT");
    rig.terminal.keys({"F7"}).type("Z").keys({"Enter"}).click(kBarRow, kF10Column);
    // "Do you want to save changes made to the above menu (Y/N)?": the Y in column 53.
    rig.terminal.click(kPromptRow, answer == 'Y' ? 53 : 55);
    EXPECT_EQ(runEditorOn(rig), 0) << answer;
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT") == before, answer == 'N') << answer;
  }
}

}  // namespace
}  // namespace orbloft
