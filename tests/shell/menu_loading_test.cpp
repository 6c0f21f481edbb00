#include "shell/menu_loading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <variant>

#include "common/exit_status.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::menuLine;
using test::runShellOn;
using test::TestRig;
using test::writeMenu;

// Loads the rig's menus into the state as start-up does; why it stopped, if it did.
std::optional<LoadFailure> loadInto(ShellState& state, const TestRig& rig) {
  auto menus = loadMenus(rig.files);
  // A failure returns before takeMenus, so the state keeps what it had and can be used for another
  // attempt.
  if (const auto* failure = std::get_if<LoadFailure>(&menus)) return *failure;
  takeMenus(state, std::get<LoadedMenus>(std::move(menus)));
  return std::nullopt;
}

// MAIN is 0, and the menus it names come next in the order of its lines, A as 1 and B as 2. C is
// named by A but has to wait until B has its number, so it becomes 3; following A's references
// first would have made it 2. Menu names other than MAIN are stored padded to six characters.
TEST(MenuLoading, MenusAreNumberedBreadthFirst) {
  TestRig rig;
  writeMenu(rig, "MAIN", {menuLine("A", "&A", "to A"), menuLine("B", "&B", "to B")});
  writeMenu(rig, "A", {menuLine("C", "&C", "to C"), menuLine("M", "&MAIN", "back")});
  writeMenu(rig, "B", {menuLine("A", "&A", "to A again"), menuLine("X", "&MAINX", "main too")});
  writeMenu(rig, "C", {menuLine("S", "&C", "itself")});
  ShellState state;
  ASSERT_FALSE(loadInto(state, rig).has_value());
  EXPECT_EQ(state.menuNames, (std::vector<std::string>{"MAIN", "A     ", "B     ", "C     "}));
  // Each reference now holds its menu's number, a blank first.
  EXPECT_EQ(columns(state.entryLine(0, 0), 5, 11), "& 1    ");
  EXPECT_EQ(columns(state.entryLine(0, 1), 5, 11), "& 2    ");
  EXPECT_EQ(columns(state.entryLine(1, 0), 5, 11), "& 3    ");
  EXPECT_EQ(columns(state.entryLine(1, 1), 5, 11), "& 0    ");  // MAIN
  EXPECT_EQ(columns(state.entryLine(2, 0), 5, 11), "& 1    ");  // A, named twice, read once
  EXPECT_EQ(columns(state.entryLine(2, 1), 5, 11), "& 0    ");  // MAINX is the main menu
  EXPECT_EQ(columns(state.entryLine(3, 0), 5, 11), "& 3    ");  // a menu naming itself
  // Putting the number in place of the name must leave the entry's text alone, here 4 characters
  // and 31 blanks.
  EXPECT_EQ(menuText(state.entryLine(1, 0)), "to C" + std::string(31, ' '));
}

// A UTF-8 byte-order mark, which some editors put before the first line, is no part of the
// menu: the settings line after it counts, and so does a menu's first entry.
TEST(MenuLoading, AByteOrderMarkBeforeTheFirstLineIsReadPast) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string settings = ".MENU          ROW 7   COL 30      6   1     3   4     2   1";
  struct Case {
    const char* what;
    std::string mark;
  } const cases[] = {{"with a mark", bom}, {"without one", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    // A UTF-8 file: the mark and a character past ASCII in an entry.
    rig.writeBytes("K_MAIN.DAT",
                   c.mark + settings + "\r\n" + menuLine("A", "&A", "Men\xC3\xBC A") + "\r\n");
    rig.writeBytes("K_A.DAT", c.mark + menuLine("B", "DATE", "First entry") + "\r\n");
    ShellState state;
    ASSERT_FALSE(loadInto(state, rig).has_value());
    EXPECT_EQ(state.originRow, 7);
    EXPECT_EQ(state.originColumn, 30);
    EXPECT_EQ(state.menuColours.fg, 6);
    EXPECT_EQ(columns(state.entryLine(1, 0), 1, 13), "B   DATE     ");
  }
}

TEST(MenuLoading, CyclesAndTwentyOneMenusLoad) {
  TestRig rig;
  // MAIN -> M1 -> M2 ... -> M20 -> M1: 21 menus, the last naming an earlier one.
  writeMenu(rig, "MAIN", {menuLine("1", "&M1", "")});
  for (int m = 1; m <= 20; ++m) {
    // M20 points back to M1 and closes the ring. Loading comes to an end because a name that
    // already has a number is not read a second time.
    std::string next = m < 20 ? "&M" + std::to_string(m + 1) : "&M1";
    writeMenu(rig, "M" + std::to_string(m), {menuLine("N", next, ""), menuLine("B", "&MAIN", "")});
  }
  ShellState state;
  EXPECT_FALSE(loadInto(state, rig).has_value());
  EXPECT_EQ(state.menuNames.size(), 21u);
  // Menu 20 is M20, the last one allowed with MAIN as 0, and its reference to M1 is still turned
  // into a number.
  EXPECT_EQ(columns(state.entryLine(20, 0), 5, 11), "& 1    ");
}

TEST(MenuLoading, AMenuThatWouldBeThe22ndIsRefusedByName) {
  TestRig rig;
  std::vector<std::string> main;
  for (int m = 1; m <= 21; ++m) main.push_back(menuLine("A", "&M" + std::to_string(m), ""));
  writeMenu(rig, "MAIN", main);
  // Every menu named has a file, so the refusal can come only from the count: MAIN and M1 to M20
  // make 21, and M21 would be one more.
  for (int m = 1; m <= 21; ++m) writeMenu(rig, "M" + std::to_string(m), {});
  EXPECT_EQ(runShellOn(rig), kStartUpStopped);
  EXPECT_EQ(rig.row(2), "MENU \"M21\" WOULD BE MENU 22; NO MORE THAN 21 MENUS CAN BE CALLED FOR.");
  EXPECT_EQ(rig.row(3),
            "RUN \"K_EDIT\" TO EDIT THE MENUS SO THAT FEWER \"&MENU\"s ARE CALLED FOR...");
}

TEST(MenuLoading, MissingMenuFilesStopTheShellWithTheirMessage) {
  const std::string missingMain = "MENU \"MAIN\" MUST EXIST AT A MINIMUM.";
  const std::string createMain = "RUN \"K_EDIT\" TO CREATE THIS MENU...";
  const std::string missingGone =
      "MENU \"GONE\" DOES NOT EXIST AS CALLED FOR IN COLUMN 2 OF AN EXISTING MENU.";
  const std::string editMenus = "RUN \"K_EDIT\" TO EDIT THE MENUS SO THAT ALL \"&MENU\"s EXIST...";
  // The entry that names GONE is never chosen, and start-up must stop all the same, because
  // references are followed while loading and not when a menu is opened.
  auto mainNamingGone = [](const TestRig& rig) {
    writeMenu(rig, "MAIN", {menuLine("A", "", "a"), menuLine("Z", "&GONE", "")});
  };
  // A file that is not a regular one cannot be read, like a missing one, and never holds
  // the shell up.
  auto fifo = [](const TestRig& rig, const char* name) {
    // ASSERT_EQ can be used here because the lambda returns void. If it fails it leaves the lambda
    // alone, and the test goes on with the failure recorded.
    ASSERT_EQ(::mkfifo((rig.dir.path() / name).c_str(), 0644), 0);
  };
  struct Case {
    const char* what;
    std::function<void(const TestRig&)> make;
    std::string second;
    std::string third;
  } const cases[] = {
      {"no K_MAIN.DAT", [](const TestRig&) {}, missingMain, createMain},
      {"K_MAIN.DAT a FIFO", [&](const TestRig& rig) { fifo(rig, "K_MAIN.DAT"); }, missingMain,
       createMain},
      {"K_MAIN.DAT a link to the terminal",
       [](const TestRig& rig) {
         std::filesystem::create_symlink("/dev/tty", rig.dir.path() / "K_MAIN.DAT");
       },
       missingMain, createMain},
      {"a named menu missing, even one never chosen", mainNamingGone, missingGone, editMenus},
      {"a named menu a FIFO",
       [&](const TestRig& rig) {
         mainNamingGone(rig);
         fifo(rig, "K_GONE.DAT");
       },
       missingGone, editMenus},
  };
  for (const auto& c : cases) {
    TestRig rig;
    c.make(rig);
    EXPECT_EQ(runShellOn(rig), kStartUpStopped) << c.what;  // ends without waiting at a menu
    // No clock line has been drawn: the shell stopped before it had a menu screen.
    EXPECT_EQ(rig.row(1), "") << c.what;
    EXPECT_EQ(rig.row(2), c.second) << c.what;
    EXPECT_EQ(rig.row(3), c.third) << c.what;
    EXPECT_EQ(rig.screen.cell(2, 1), (Cell{'M', 7, 0})) << c.what;
    EXPECT_EQ(rig.screen.border(), 0) << c.what;
  }
}

TEST(MenuLoading, StartUpDrawsTheMainMenuOnlyDownToRow21) {
  struct Case {
    int originRow;
    int lastShown;  // index of the last entry line on the screen
  } const cases[] = {{5, 16}, {2, 19}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("origin row " + std::to_string(c.originRow));
    TestRig rig;
    std::vector<std::string> lines;
    for (int r = 0; r < 30; ++r) lines.push_back(menuLine("K", "", "line " + std::to_string(r)));
    writeMenu(rig, "MAIN", lines, test::settingsAt(c.originRow, 10));
    ShellState state;
    ASSERT_EQ(startUp(state, rig.platform), Outcome::kKeepScreen);
    for (int r = 0; r <= c.lastShown; ++r) {
      EXPECT_EQ(rig.text(c.originRow + r, 10, 8),
                ("line " + std::to_string(r) + "   ").substr(0, 8));
    }
    EXPECT_EQ(rig.row(22), "") << c.originRow;
    // Lines 26 and on are not stored.
    EXPECT_EQ(state.entryLine(0, 24), menuLine("K", "", "line 24"));
    EXPECT_EQ(state.entryLine(1, 0), "");
  }
}

TEST(MenuLoading, SettingsLineValuesAndTheirDefaults) {
  // A field that the line is too short to reach ends up with a new file's value, while a field
  // that is there but blank reads as 0. That is why an empty line gives row 5 and column 24, and
  // 50 blanks give zeros throughout.
  struct Case {
    const char* what;
    std::string line;
    int row, column;
    ColourPair menu, appointments;
  } const cases[] = {
      {"a new file's line", std::string(kNewMainSettingsLine), 5, 24, {2, 0}, {3, 4}},
      {"moved and recoloured",
       ".MENU          ROW 7   COL 3       6   1     7   0",
       7,
       3,
       {6, 1},
       {7, 0}},
      {"an empty line: a new file's values", "", 5, 24, {2, 0}, {3, 4}},
      {"a line that stops after the menu colours",
       ".MENU          ROW 9   COL 30      4   7",
       9,
       30,
       {4, 7},
       {3, 4}},
      {"blank fields present read 0", std::string(50, ' '), 0, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps values set by one line from passing for the defaults of
    // the next.
    ShellState state;
    applySettingsLine(state, c.line);
    EXPECT_EQ(state.originRow, c.row) << c.what;
    EXPECT_EQ(state.originColumn, c.column) << c.what;
    EXPECT_EQ(state.menuColours, c.menu) << c.what;
    EXPECT_EQ(state.appointmentColours, c.appointments) << c.what;
  }
}

TEST(MenuLoading, AnEmptyMainMenuFileStillGivesAVisibleMenuScreen) {
  TestRig rig;
  rig.writeBytes("K_MAIN.DAT", "");
  rig.terminal.keys({"Q"});
  EXPECT_EQ(runShellOn(rig), -1);
  // With no settings line in the file, the screen still gets a new file's menu colours, so text on
  // it can be seen.
  EXPECT_EQ(rig.screen.cell(10, 10), (Cell{' ', 2, 0}));  // green on black
  EXPECT_NE(rig.row(1), "");                              // the clock line
}

TEST(MenuLoading, BadMenuFilesLoadWithoutHarm) {
  TestRig rig;
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i % 256);
  rig.writeBytes("K_MAIN.DAT", std::string(kNewMainSettingsLine) + "\r\n" + "A   &B\r\n" +
                                   std::string(200000, 'x') + "\r\n" + "C\r\nD   \r\n" + binary);
  rig.writeBytes("K_B.DAT", "&&&&&&&&&&&&&&&&&&&&&&&&\n" + binary);
  ShellState state;
  auto failure = loadInto(state, rig);
  // B's first line names a menu "&&&&&&", which has no file.
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, LoadFailure::kMissingMenu);
  EXPECT_EQ(failure->name, "&&&&&&");

  // With a B that loads, the main menu is taken and drawn, its long line cut at column 78.
  rig.writeBytes("K_B.DAT", "");
  ASSERT_EQ(startUp(state, rig.platform), Outcome::kKeepScreen);
  EXPECT_EQ(columns(state.entryLine(0, 0), 5, 11), "& 1    ");
  EXPECT_EQ(rig.text(6, 24, 55), std::string(55, 'x'));  // cut at column 78
  EXPECT_EQ(rig.screen.cell(6, 79).ch, ' ');
}

}  // namespace
}  // namespace orbloft
