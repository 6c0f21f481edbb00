/*
 * Runs lineInput against a scripted terminal and compares both the string it returns and the text
 * left on the screen. The keys are queued before the call, so each script has to end with Enter
 * for the input to finish.
 */
#include "common/line_input.h"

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
    // Column 56 is index 55. The length is checked first because substr throws when it starts past
    // the end of a shorter row.
    EXPECT_EQ(row.size() > 55 ? row.substr(55) : "", c.shown) << c.what;
    EXPECT_FALSE(rig.screen.cursorShown()) << c.what;
  }
}

// Columns 70 to 79 hold ten of the twenty characters. A character in column 80 of row 24 would
// move the cursor on and scroll the screen, so the rest are refused.
TEST(LineInput, StopsBeforeTheScreenWouldScroll) {
  test::TestRig rig;
  rig.screen.locate(24, 70);
  rig.terminal.type(std::string(20, 'x')).keys({"Enter"});
  EXPECT_EQ(lineInput(rig.screen, rig.terminal), std::string(10, 'x'));
  EXPECT_EQ(rig.row(24), std::string(69, ' ') + std::string(10, 'x'));
}

}  // namespace
}  // namespace orbloft
