// The mouse in K: a click on a menu entry's text is the entry's key, on a key that a command
// line names that key, on the Y or N of a question that answer; the wheel scrolls the manual
// three lines a turn. Clicked on the screen as K drew it, through the scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/document_viewer.h"
#include "tests/shell/screen_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::Ended;
using test::menuLine;
using test::numberedLines;
using test::runScreen;
using test::runShellOn;
using test::shellStateFor;
using test::TestRig;
using test::writeMenu;

// The menu at row 5, column 24: each click runs what the entry's key runs, which for a key
// that two entries share is the first of them, and for an entry without a key is the "."
// it is read with; a click off the entries' texts (their trailing blanks too) runs nothing.
// A key of any script is clicked as it is typed.
TEST(ShellMouse, AClickOnAnEntryIsItsKey) {
  TestRig rig;
  writeMenu(rig, "MAIN",
            {
                menuLine("C", "DATE", "Date"),               // row 5
                menuLine("c", "CAL", "Calendar"),            // row 6
                menuLine("C", "TWICE", "The same key"),      // row 7
                menuLine("", "BLANK", "No key"),             // row 8
                menuLine("F2", "FKEY", "Function key two"),  // row 9
                menuLine("F0", "TEN", "Function key ten"),   // row 10
                menuLine("é", "ACUTE", "Accented key"),      // row 11
                menuLine("中", "WIDE", "Wide key"),          // row 12
            });
  for (auto [row, col] : std::vector<std::pair<int, int>>{{5, 24},
                                                          {5, 27},
                                                          {5, 28},
                                                          {5, 23},
                                                          {6, 31},
                                                          {7, 30},
                                                          {8, 24},
                                                          {9, 39},
                                                          {10, 24},
                                                          {11, 24},
                                                          {12, 24},
                                                          {13, 24},
                                                          {1, 60}}) {
    rig.terminal.click(row, col);
  }
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.commands.lines,
            (std::vector<std::string>{"DATE    ", "DATE    ", "CAL     ", "DATE    ", "BLANK   ",
                                      "FKEY    ", "TEN     ", "ACUTE   ", "WIDE    "}));
}

// The manual: the wheel scrolls three lines a turn either way, the command line's PgDn turns
// the page, its F1 prints, and the Y of the first question answers it; its Esc leaves.
TEST(ShellMouse, TheManualByTheMouse) {
  const int kRow = Screen::kRows;
  // "Commands: ↓, PgDn, F1 to print, Esc to exit." from column 36.
  const int kPgDnColumn = 49, kF1Column = 55, kEscColumn = 68;
  TestRig rig;
  ShellState state = shellStateFor(rig);
  rig.writeLines("K_MENU.DOC", numberedLines(60));
  std::vector<std::string> tops;
  auto top = [&] { rig.terminal.then([&] { tops.push_back(rig.row(1)); }); };
  rig.terminal.wheel(false);
  top();
  rig.terminal.wheel(false).wheel(true);
  top();
  rig.terminal.wheel(true);  // at the top: nothing
  top();
  rig.terminal.click(kRow, kPgDnColumn);
  top();
  rig.terminal.click(kRow, kEscColumn);
  EXPECT_EQ(runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); }),
            Ended::kReturned);
  EXPECT_EQ(tops, (std::vector<std::string>{"line 4", "line 4", "line 1", "line 24"}));

  TestRig print;
  ShellState printing = shellStateFor(print);
  print.writeLines("K_MENU.DOC", numberedLines(60));
  print.terminal.click(kRow, kF1Column);
  print.terminal.then([&] {
    const size_t yes = print.row(1).find("(Y/N)");
    ASSERT_NE(yes, std::string::npos);
    print.terminal.click(1, static_cast<int>(yes) + 2);
  });
  runScreen(print, [&](Platform& platform) { return viewInstructions(printing, platform); });
  EXPECT_EQ(print.text(1, 69, 1), "Y");
}

}  // namespace
}  // namespace orbloft
