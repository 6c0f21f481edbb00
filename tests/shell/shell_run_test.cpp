#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/hand_off.h"
#include "shell/dispatch.h"
#include "shell/menu_screen.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using test::menuLine;
using test::runShellOn;
using test::TestRig;
using test::writeMenu;

// A main menu of every kind of entry, at row 5, column 24.
void writeEveryKind(const TestRig& rig) {
  writeMenu(rig, "MAIN",
            {
                menuLine("A", "%GAMES", "Games"),
                menuLine("B", "!WP", "Word processing"),
                menuLine("C", "DATE", "Date"),
                menuLine("D", "@DOS", "Shell"),
                menuLine("E", "K_EDIT", "Edit"),
                menuLine("e", "K_Edit", "Edit, mixed case"),
                menuLine("M", "@MEM", "Resident programs"),
                menuLine("Q", "@QUIT", "Quit"),
                menuLine("S", "&SUB", "Sub-menu"),
                menuLine("F1", "%HELP", "Help"),
                menuLine("F0", "!TEN", "Ten"),
                menuLine("P", "@APT", "Appointments"),
                menuLine("X", "", "A blank function"),
            });
  writeMenu(rig, "SUB", {menuLine("M", "&MAIN", "Main menu"), menuLine("Z", "ZED", "Zed")});
}

TEST(ShellRun, StartUpShowsTheMainMenuAndResetsTheHandOffFile) {
  TestRig rig;
  writeEveryKind(rig);
  rig.writeBytes("K_BAT.BAT", "GAMES   \r\nK\r\n");
  rig.clock.set(1987, 3, 5, 14, 7);
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n");
  EXPECT_EQ(rig.row(1), std::string(49, ' ') + "     THURSDAY  3/05  2:07 PM");
  EXPECT_EQ(rig.text(5, 24, 5), "Games");
  EXPECT_EQ(rig.text(17, 24, 16), "A blank function");
  EXPECT_EQ(rig.screen.cell(5, 24), (Cell{'G', 2, 0}));
  EXPECT_EQ(rig.screen.border(), 0);
  EXPECT_EQ(rig.row(22), "");
}

// Start-up leaves K_BAT.BAT holding exactly one empty line; a file that holds just that, as
// every run that handed nothing over leaves it, is not written again.
TEST(ShellRun, StartUpRewritesTheHandOffFileOnlyWhenItHoldsMore) {
  struct Case {
    std::string left;
    bool rewritten;
  } const cases[] = {
      {"\r\n", false}, {"\n", true}, {"", true}, {"\r\n\r\n", true}, {"GAMES   \r\nK\r\n", true},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeEveryKind(rig);
    rig.writeBytes("K_BAT.BAT", c.left);
    struct stat left {};
    ::stat((rig.dir.path() / "K_BAT.BAT").c_str(), &left);
    EXPECT_EQ(runShellOn(rig), -1) << testing::PrintToString(c.left);
    struct stat now {};
    ::stat((rig.dir.path() / "K_BAT.BAT").c_str(), &now);
    EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n") << testing::PrintToString(c.left);
    EXPECT_EQ(now.st_ino != left.st_ino, c.rewritten) << testing::PrintToString(c.left);
  }
}

TEST(ShellRun, HandOffsWriteTheBatchFileAndEndTheShell) {
  struct Case {
    const char* key;
    std::string handOff;
    std::string row1;
  } const cases[] = {
      {"A", "GAMES   \r\nK\r\n", ""},
      {"B", "WP      \r\n", ""},
      {"F1", "HELP    \r\nK\r\n", ""},
      {"F10", "TEN     \r\n", ""},
      {"Q", "\r\n", "Type \"K\" to re-enter ORB*LOFT..."},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeEveryKind(rig);
    rig.terminal.keys({c.key});
    EXPECT_EQ(runShellOn(rig), 0) << c.key;
    EXPECT_EQ(rig.readBytes("K_BAT.BAT"), c.handOff) << c.key;
    EXPECT_EQ(rig.row(1), c.row1) << c.key;
    EXPECT_EQ(rig.row(5), "") << c.key;
    EXPECT_EQ(rig.screen.cell(10, 10), (Cell{' ', 7, 0})) << c.key;
    EXPECT_EQ(rig.screen.border(), 0) << c.key;
    EXPECT_TRUE(rig.commands.lines.empty()) << c.key;
  }
}

// Given the launcher's channel, a hand-off goes there as well as into K_BAT.BAT; a run that
// hands nothing over leaves the channel as the launcher left it, empty, and one that finds
// something there (after a restart) empties it at start-up.
TEST(ShellRun, HandOffsReachTheLaunchersChannelToo) {
  struct Case {
    const char* what;
    const char* key;                           // the key pressed, if any
    std::optional<std::string> channelBefore;  // the channel's K_BAT.BAT, if it is there
    int status;
    std::string handOff;                      // K_BAT.BAT after the run
    std::optional<std::string> channelAfter;  // the channel's, if it is there
  } const cases[] = {
      {"a % entry", "A", std::nullopt, 0, "GAMES   \r\nK\r\n", "GAMES   \r\nK\r\n"},
      {"a ! entry", "B", std::nullopt, 0, "WP      \r\n", "WP      \r\n"},
      {"@QUIT", "Q", std::nullopt, 0, "\r\n", std::nullopt},
      {"a start that finds a command there", nullptr, "WP      \r\n", -1, "\r\n", "\r\n"},
      {"a start that finds nothing to run", "Q", "\r\n", 0, "\r\n", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    test::TempDir channelDirectory;
    const PrivateDirectory channel = test::heldDirectory(channelDirectory.path());
    writeEveryKind(rig);
    const fs::path channelFile = channelDirectory.path() / "K_BAT.BAT";
    if (c.channelBefore) std::ofstream(channelFile, std::ios::binary) << *c.channelBefore;
    if (c.key != nullptr) rig.terminal.keys({c.key});
    EXPECT_EQ(runShellOn(rig, &channel), c.status);
    EXPECT_EQ(rig.readBytes("K_BAT.BAT"), c.handOff);
    ASSERT_EQ(fs::exists(channelFile), c.channelAfter.has_value());
    if (c.channelAfter) {
      std::ifstream in(channelFile, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.channelAfter);
    }
  }
}

// A channel that cannot be written is a hand-off not done: K says so and stays, and
// K_BAT.BAT keeps its empty line; at the end nothing is to run.
TEST(ShellRun, AHandOffTheChannelCannotTakeIsNotDone) {
  TestRig rig;
  writeEveryKind(rig);
  const PrivateDirectory gone = test::removedDirectory(rig.dir.path() / "gone");
  rig.terminal.keys({"A"});
  EXPECT_EQ(runShellOn(rig, &gone), -1);
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n");
  EXPECT_EQ(rig.row(23).substr(0, 23), "Cannot create K_BAT.BAT");
  TestRig again;
  writeEveryKind(again);
  const PrivateDirectory goneAgain = test::removedDirectory(again.dir.path() / "gone");
  again.terminal.keys({"A", "Enter", "Q"});
  EXPECT_EQ(runShellOn(again, &goneAgain), kHandOffNotWritten);
  EXPECT_EQ(again.readBytes("K_BAT.BAT"), "\r\n");
}

TEST(ShellRun, CommandsRunAsTheyStandAndTheMenuComesBack) {
  TestRig rig;
  writeEveryKind(rig);
  std::string screenDuringCommand;
  rig.commands.onRun = [&](std::string_view) { screenDuringCommand = rig.row(5); };
  rig.terminal.keys({"C", "X", "e"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.commands.lines, (std::vector<std::string>{"DATE    ", "        ", "K_Edit  "}));
  EXPECT_EQ(screenDuringCommand, "");  // cleared for the command
  EXPECT_EQ(rig.text(5, 24, 5), "Games");
  EXPECT_EQ(rig.screen.cell(5, 24).fg, 2);
}

TEST(ShellRun, ACommandThatGoesOnPastEightCharactersIsNotRunAndTheMenuSaysWhy) {
  // Lines written by hand or by an older editor: a function field of 9 characters.
  auto nine = [](std::string_view key, std::string_view function) {
    return std::string(key) + std::string(4 - key.size(), ' ') + std::string(function) + "  Text";
  };
  const std::string notice = "Not run: over 8 characters; use a batch file";
  TestRig rig;
  writeMenu(rig, "MAIN",
            {nine("A", "sleep 150"), nine("B", "touch ab1"), nine("C", "%sleep150"),
             nine("D", "sleep 15 "), menuLine("S", "&SUB", "Sub")});
  writeMenu(rig, "SUB", {});
  rig.clock.set(1988, 5, 17, 14, 29);
  std::string shown;  // row 1 while the notice stands, after a minute's clock line too
  rig.terminal.keys({"A"}).pause(std::chrono::minutes(1)).then([&] { shown = rig.row(1); });
  rig.terminal.keys({"q"});  // selects nothing, and takes the notice away
  std::string after;
  rig.terminal.then([&] { after = rig.row(1); });
  rig.terminal.keys({"B", "D", "C"});
  EXPECT_EQ(runShellOn(rig), 0);
  EXPECT_EQ(shown.substr(0, notice.size()), notice);
  EXPECT_NE(shown.find("TUESDAY"), std::string::npos);  // the clock line runs on beside it
  EXPECT_EQ(after.substr(0, notice.size()), std::string(notice.size(), ' '));
  EXPECT_NE(after.find("TUESDAY"), std::string::npos);
  // Neither A nor B ran; D, whose ninth column is blank, did; C hands its 8 columns over.
  EXPECT_EQ(rig.commands.lines, (std::vector<std::string>{"sleep 15"}));
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "sleep150\r\nK\r\n");
}

TEST(ShellRun, TheCommandProcessorSaysHowToComeBack) {
  TestRig rig;
  writeEveryKind(rig);
  std::string shown;
  rig.commands.onInteractive = [&] { shown = rig.row(1); };
  rig.terminal.keys({"D"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.commands.interactiveSessions, 1);
  EXPECT_EQ(shown, "Type \"EXIT\" to return to ORB*LOFT...");
  EXPECT_EQ(rig.text(5, 24, 5), "Games");
}

TEST(ShellRun, TheEditorEntryRestartsTheShellWithTheEditedMenus) {
  TestRig rig;
  writeEveryKind(rig);
  rig.commands.onRun = [&](std::string_view) {
    writeMenu(rig, "MAIN", {menuLine("N", "NEW", "Edited menu")});
    rig.writeBytes("K_BAT.BAT", "STALE\r\n");
  };
  rig.terminal.keys({"E"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.commands.lines, (std::vector<std::string>{"K_EDIT  "}));
  EXPECT_EQ(rig.text(5, 24, 11), "Edited menu");
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n");  // start-up ran again

  // The name in mixed case runs the editor too, but the menus on the screen are the old ones.
  TestRig mixed;
  writeEveryKind(mixed);
  mixed.commands.onRun = [&](std::string_view) {
    writeMenu(mixed, "MAIN", {menuLine("N", "NEW", "Edited menu")});
  };
  mixed.terminal.keys({"e"});
  EXPECT_EQ(runShellOn(mixed), -1);
  EXPECT_EQ(mixed.text(5, 24, 5), "Games");
}

TEST(ShellRun, MenusLeadToMenusAndBack) {
  TestRig rig;
  writeEveryKind(rig);
  rig.terminal.keys({"S"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.text(5, 24, 9), "Main menu");
  EXPECT_EQ(rig.row(6).substr(23), "Zed");
  EXPECT_EQ(rig.row(7), "");

  // A thousand selections later the shell is as it was: nothing grows.
  TestRig many;
  writeEveryKind(many);
  for (int i = 0; i < 500; ++i) many.terminal.keys({"S", "M"});
  many.terminal.keys({"S", "Z"});
  EXPECT_EQ(runShellOn(many), -1);
  EXPECT_EQ(many.commands.lines, (std::vector<std::string>{"ZED     "}));
  EXPECT_EQ(many.text(5, 24, 9), "Main menu");
}

TEST(ShellRun, KeysThatSelectNothingLeaveTheScreenAlone) {
  TestRig rig;
  writeEveryKind(rig);
  rig.terminal.keys({"Space", "q", "Up", "F5", "Esc", "Enter", "Alt-M"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_TRUE(rig.commands.lines.empty());
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n");
  EXPECT_EQ(rig.text(5, 24, 5), "Games");
}

TEST(ShellRun, ResidentPauseWaitsOnRowOneAndLeavesTheMenu) {
  TestRig rig;
  writeEveryKind(rig);
  rig.terminal.keys({"M"}).type("some text");
  EXPECT_EQ(runShellOn(rig), -1);
  // The line input starts at column 56, over the blanks that covered the clock line.
  EXPECT_EQ(rig.row(1),
            "Function keys enabled; hit \x11\xC4\xD9 to re-enter ORB*LOFT... some text");
  TestRig done;
  writeEveryKind(done);
  done.terminal.keys({"M"}).type("some text").keys({"Backspace", "Enter"});
  EXPECT_EQ(runShellOn(done), -1);
  // The clock line is back; the pause's text is gone up to column 56.
  EXPECT_EQ(done.text(1, 1, 50), std::string(50, ' '));
  EXPECT_NE(done.row(1), "");
  EXPECT_EQ(done.text(5, 24, 5), "Games");

  // Text typed past the end of row 1 is not shown: the menu on row 2 stays as it was.
  TestRig longText;
  writeMenu(longText, "MAIN", {menuLine("M", "@MEM", "Resident programs")}, test::settingsAt(2, 1));
  longText.terminal.keys({"M"}).type(std::string(60, 'x'));
  EXPECT_EQ(runShellOn(longText), -1);
  EXPECT_EQ(longText.text(1, 56, 25), std::string(24, 'x') + " ");
  EXPECT_EQ(longText.row(2), "Resident programs");
}

// After the pause row 1 holds the clock line and nothing else, whatever was typed: the
// echo reaches column 79, past the 56 blanks and past the clock line's end in column 77.
TEST(ShellRun, ResidentPauseLeavesNothingOfWhatWasTypedOnRowOne) {
  TestRig untouched;
  writeEveryKind(untouched);
  untouched.clock.set(1988, 5, 17, 14, 29);
  ASSERT_EQ(runShellOn(untouched), -1);
  const std::string clockRow = untouched.row(1);
  ASSERT_NE(clockRow, "");
  for (const std::string& typed :
       {std::string("abc"), std::string(22, 'x'), std::string(24, 'x'), std::string(60, 'x')}) {
    TestRig rig;
    writeEveryKind(rig);
    rig.clock.set(1988, 5, 17, 14, 29);
    rig.terminal.keys({"M"}).type(typed).keys({"Enter"});
    EXPECT_EQ(runShellOn(rig), -1);
    EXPECT_EQ(rig.row(1), clockRow) << typed.size() << " characters typed";
    EXPECT_EQ(rig.text(5, 24, 5), "Games") << typed.size() << " characters typed";
  }
}

TEST(ShellRun, FunctionKeysSelectOnlyAtTheMenu) {
  TestRig rig;
  writeEveryKind(rig);
  // At the pause F1 is an ordinary key of the line input, which ignores it.
  rig.terminal.keys({"M", "F1", "Enter", "F1"});
  EXPECT_EQ(runShellOn(rig), 0);
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "HELP    \r\nK\r\n");
}

TEST(ShellRun, TheIdleCycleSleepsUntilTheClockLineChanges) {
  TestRig rig;
  writeEveryKind(rig);
  rig.clock.set(1988, 5, 17, 23, 0, 0);
  rig.terminal.pause(std::chrono::hours(2));
  EXPECT_EQ(runShellOn(rig), -1);
  // One wait a minute, when the clock line and the reminder's minute change, not a wait a
  // second nor a busy loop; the clock line has gone on to the next day.
  EXPECT_GE(rig.terminal.waits(), 120);
  EXPECT_LE(rig.terminal.waits(), 122);
  EXPECT_EQ(rig.row(1).substr(48), "     WEDNESDAY  5/18  1:00 AM");
}

TEST(ShellRun, AHandOffFileThatCannotBeWrittenIsReportedAndNothingIsHandedOver) {
  TestRig rig;
  writeEveryKind(rig);
  std::filesystem::create_directory(rig.dir.path() / "K_BAT.BAT");
  rig.terminal.keys({"Enter", "A"});
  EXPECT_EQ(runShellOn(rig), -1);
  // At "A" the shell stays at the menu and says why.
  EXPECT_EQ(rig.row(23), "Cannot write K_BAT.BAT: Is a directory");
  EXPECT_EQ(rig.row(24), "The program was not handed over. Hit \x11\xC4\xD9 to continue...");
  EXPECT_EQ(rig.text(5, 24, 5), "Games");

  // A stale hand-off is never run again, even when start-up then stops.
  TestRig stale;
  stale.writeBytes("K_BAT.BAT", "GAMES   \r\nK\r\n");
  stale.files.injectWriteFaults(
      [](WriteStep step) { return step == WriteStep::kWrite ? ENOSPC : 0; });
  stale.terminal.keys({"Enter"});
  EXPECT_EQ(runShellOn(stale), kHandOffNotWritten);
  EXPECT_EQ(stale.row(2), "MENU \"MAIN\" MUST EXIST AT A MINIMUM.");
  EXPECT_EQ(stale.readBytes("K_BAT.BAT"), "GAMES   \r\nK\r\n");
}

// Makes the n-th write (from 1) of the rig's files fail, as a full disk would.
void failWrite(TestRig& rig, int n) {
  rig.files.injectWriteFaults([n, seen = 0](WriteStep step) mutable {
    return step == WriteStep::kWrite && ++seen == n ? ENOSPC : 0;
  });
}

// The exit status tells the launcher whether K_BAT.BAT holds what this run wrote: only then
// is it run.
TEST(ShellRun, TheExitStatusSaysWhetherTheHandOffFileIsThisRuns) {
  struct Case {
    const char* what;
    std::function<void(TestRig&)> make;
    std::vector<std::string_view> keys;
    int status;
    std::string handOff;
  } const cases[] = {
      {"a hand-off written",
       [](TestRig& rig) { writeEveryKind(rig); },
       {"A"},
       kHandOffReady,
       "GAMES   \r\nK\r\n"},
      {"@QUIT after a start that wrote the file",
       [](TestRig& rig) { writeEveryKind(rig); },
       {"Q"},
       kHandOffReady,
       "\r\n"},
      {"start-up stopped, the file written", [](TestRig&) {}, {}, kStartUpStopped, "\r\n"},
      {"start-up stopped, the file not written",
       [](TestRig& rig) { failWrite(rig, 1); },
       {"Enter"},
       kHandOffNotWritten,
       "GAMES   \r\nK\r\n"},
      {"@QUIT after a start that could not write the file",
       [](TestRig& rig) {
         writeEveryKind(rig);
         failWrite(rig, 1);
       },
       {"Enter", "Q"},
       kHandOffNotWritten,
       "GAMES   \r\nK\r\n"},
      {"a hand-off written after a start that could not write the file",
       [](TestRig& rig) {
         writeEveryKind(rig);
         failWrite(rig, 1);
       },
       {"Enter", "B"},
       kHandOffReady,
       "WP      \r\n"},
      {"a hand-off not written, then @QUIT",
       [](TestRig& rig) {
         writeEveryKind(rig);
         failWrite(rig, 2);
       },
       {"A", "Enter", "Q"},
       kHandOffNotWritten,
       "\r\n"},
      {"K_BAT.BAT a link to a FIFO",
       [](TestRig& rig) {
         writeEveryKind(rig);
         std::filesystem::remove(rig.dir.path() / "K_BAT.BAT");
         ::mkfifo((rig.dir.path() / "fifo").c_str(), 0644);
         std::filesystem::create_symlink("fifo", rig.dir.path() / "K_BAT.BAT");
       },
       {"Enter", "A", "Enter", "Q"},
       kHandOffNotWritten,
       ""},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.writeBytes("K_BAT.BAT", "GAMES   \r\nK\r\n");  // left by an earlier run
    c.make(rig);
    for (auto key : c.keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(runShellOn(rig), c.status) << c.what;
    if (std::filesystem::is_regular_file(rig.dir.path() / "K_BAT.BAT")) {
      EXPECT_EQ(rig.readBytes("K_BAT.BAT"), c.handOff) << c.what;
    } else {
      EXPECT_TRUE(std::filesystem::is_fifo(rig.dir.path() / "K_BAT.BAT")) << c.what;
    }
  }
}

TEST(ShellRun, AppointmentEntryClearsInTheAppointmentColoursAndComesBack) {
  // The settings line of a new K_MAIN.DAT: appointment colours cyan on red, menu colours
  // green on black.
  TestRig rig;
  writeEveryKind(rig);
  ShellState state;
  ASSERT_EQ(startUp(state, rig.platform), Outcome::kKeepScreen);
  auto row = selectEntry(state, "P");
  ASSERT_TRUE(row.has_value());
  try {
    dispatch(state, rig.platform, rig.platform, state.entryLine(0, *row));
  } catch (const test::ScriptSpent&) {  // the appointment reminder waits for a key
  }
  EXPECT_EQ(rig.text(2, 5, 29), "ORB*LOFT Appointment Reminder");
  // Outside the appointment frame (rows 2 to 23), and inside it away from the menu text.
  for (auto [r, c] : {std::pair{24, 40}, std::pair{12, 10}, std::pair{22, 70}}) {
    EXPECT_EQ(rig.screen.cell(r, c), (Cell{' ', kCyan, kRed})) << r << "," << c;
  }
  EXPECT_EQ(rig.screen.border(), kRed);
  EXPECT_EQ(rig.screen.cell(1, 77).fg, kCyan);  // the clock line
  EXPECT_EQ(rig.screen.cell(1, 77).bg, kRed);

  // Esc leaves it for the menu, in the menu colours.
  TestRig back;
  writeEveryKind(back);
  back.terminal.keys({"P", "Esc"});
  EXPECT_EQ(runShellOn(back), -1);
  EXPECT_EQ(back.text(5, 24, 5), "Games");
  EXPECT_EQ(back.screen.cell(5, 24), (Cell{'G', kGreen, kBlack}));
  EXPECT_EQ(back.screen.cell(24, 40), (Cell{' ', kGreen, kBlack}));
  EXPECT_EQ(back.screen.border(), kBlack);
}

}  // namespace
}  // namespace orbloft
