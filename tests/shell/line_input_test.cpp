/*
 * Feeds scripted keys to lineInput and checks both what it returns and what it leaves on the
 * screen. The function starts at the cursor, echoes and edits until Enter, and hands back the
 * text, so each case places the cursor before the call. The returned text and the echo must agree,
 * even when more is typed than the row can take.
 */
#include "shell/line_input.h"

#include <gtest/gtest.h>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

TEST(LineInput, EchoesAndEditsTheLine) {
  struct Case {
    const char* what;
    std::function<void(test::ScriptedTerminal&)> keys;
    std::string result;
    std::string shown;  // row 1 from column 56
  } const cases[] = {
      {"typed text", [](auto& t) { t.type("hello").keys({"Enter"}); }, "hello", "hello"},
      {"Backspace erases the last character",
       [](auto& t) {
         t.type("abc").keys({"Backspace", "Enter"});
       },
       "ab", "ab"},
      {"Esc erases the whole line",
       [](auto& t) { t.type("abc").keys({"Esc"}).type("d").keys({"Enter"}); }, "d", "d"},
      {"Backspace on an empty line does nothing",
       [](auto& t) {
         t.keys({"Backspace", "x", "Enter"});
       },
       "x", "x"},
      {"extended keys and control characters are ignored",
       [](auto& t) {
         t.keys({"F1", "Up", "Tab", "a", "Enter"});
       },
       "a", "a"},
      {"Enter on an empty line ends it", [](auto& t) { t.keys({"Enter"}); }, "", ""},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    rig.screen.locate(1, 56);
    c.keys(rig.terminal);
    EXPECT_EQ(lineInput(rig.screen, rig.terminal), c.result) << c.what;
    std::string row = rig.row(1);
    // Column 56 is index 55. A row with nothing typed comes back shorter than that, and substr
    // would throw if asked to start beyond its end.
    EXPECT_EQ(row.size() > 55 ? row.substr(55) : "", c.shown) << c.what;
    EXPECT_FALSE(rig.screen.cursorShown()) << c.what;
  }
}

// Characters past column 79 of the cursor's row are taken and dropped: nothing runs onto
// the next row, and Backspace takes back what is shown.
TEST(LineInput, StaysOnTheCursorsRow) {
  struct Case {
    int row;
    int column;
  } const cases[] = {{1, 56}, {24, 70}, {25, 1}, {3, 79}, {3, 80}};
  for (const auto& c : cases) {
    test::TestRig rig;
    // Row 25 has no row beneath it, so the marker goes to row 1, which would lose its text if the
    // screen scrolled up.
    rig.screen.locate(c.row + 1 <= Screen::kRows ? c.row + 1 : 1, 1);
    rig.screen.print("Below");
    rig.screen.locate(c.row, c.column);
    rig.terminal.type(std::string(100, 'x')).keys({"Backspace"}).type("y").keys({"Enter"});
    // Text may fill columns up to 79, and column 80 stays blank. From column 56 that leaves 24
    // places: 23 x's and the y. From column 80 there is no room, and the result is empty.
    const size_t room = static_cast<size_t>(Screen::kCols - c.column);
    const std::string typed = room == 0 ? "" : std::string(room - 1, 'x') + "y";
    EXPECT_EQ(lineInput(rig.screen, rig.terminal), typed) << c.row << "," << c.column;
    EXPECT_EQ(rig.text(c.row, c.column, Screen::kCols - c.column + 1), typed + " ")
        << c.row << "," << c.column;
    EXPECT_EQ(rig.row(c.row + 1 <= Screen::kRows ? c.row + 1 : 1), "Below")
        << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace orbloft
