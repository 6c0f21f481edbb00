#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/exit_status.h"
#include "tests/reminder/record_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::keyNamed;
using test::menuLine;
using test::runShellOn;
using test::TestRig;
using test::writeMenu;

// A main menu that leads to every screen of the shell, and none to leave it by.
void writeScreens(const TestRig& rig) {
  writeMenu(rig, "MAIN",
            {
                menuLine("A", "%GAMES", "Games"),
                menuLine("C", "DATE", "Date"),
                menuLine("\x03", "CTRLC", "Ctrl-C is a key like any other"),
                menuLine("M", "@MEM", "Resident programs"),
                menuLine("P", "@APT", "Appointments"),
                menuLine("F", "@FEAT", "Features"),
                menuLine("I", "@INST", "Instructions"),
                menuLine("S", "&SUB", "Sub-menu"),
            });
  writeMenu(rig, "SUB", {menuLine("M", "&MAIN", "Main menu")});
  std::vector<std::string> manual;
  for (int i = 1; i <= 30; ++i) manual.push_back("Manual line " + std::to_string(i));
  rig.writeLines("K_MENU.DOC", manual);
}

// Ctrl-\ at any wait of the shell ends it as @QUIT does: the screen cleared in white on
// black with the quit message, K_BAT.BAT holding its empty line, status 0 (nothing to run).
TEST(QuitKey, EndsTheShellFromEveryScreenAsQuitDoes) {
  struct Case {
    const char* where;
    std::vector<std::string_view> keys;
    std::function<void(TestRig&)> make = nullptr;
    int status = kHandOffReady;
  } const cases[] = {
      {"the main menu", {}},
      {"another menu", {"S"}},
      {"the resident-program pause", {"M", "a", "b"}},
      {"the appointment menu", {"P"}},
      {"an appointment form's text field", {"P", "A", "1"}},
      {"the features summary", {"F"}},
      {"the instruction document", {"I", "Down"}},
      {"a print question", {"I", "F1", "N"}},
      {"the printer-error prompt",
       {"I", "F1", "N", "Enter", "Enter"},
       [](TestRig& rig) { rig.printer.failAll = true; }},
      {"a number field of a form", {"P", "A"}},
      {"the half-day field", {"P", "A", "5", "Enter", "1", "7", "9", "Enter", "0", "Enter"}},
      {"the audible field",
       {"P", "A", "5", "Enter", "1", "7", "9", "Enter", "0", "Enter", "Enter"}},
      {"the year field", {"P", "B", "1"}},
      {"the weekday field", {"P", "W"}},
      {"the listing", {"P", "L"}},
      {"the removal listing", {"P", "R", "R"}},
      {"the listing's print ask", {"P", "P"}},
      {"the prompt before the listing's last page",
       {"P", "P", "Enter"},
       [](TestRig& rig) { rig.writeBytes("K_APT.DAT", test::fileOf(test::oneTimes(60))); }},
      {"the listing's printer error",
       {"P", "P", "Enter"},
       [](TestRig& rig) { rig.printer.failAll = true; }},
      {"the capacity message",
       {"P", "D"},
       [](TestRig& rig) { rig.writeBytes("K_APT.DAT", test::fileOf(test::oneTimes(90))); }},
      {"the load-paper prompt", {"I", "F1", "y", "Enter", "Enter"}},
      {"the notice of a missing manual",
       {"I"},
       [](TestRig& rig) { std::filesystem::remove(rig.dir.path() / "K_MENU.DOC"); }},
      {"the alert",
       {},
       [](TestRig& rig) {
         rig.clock.set(1988, 5, 17, 14, 30);
         rig.writeBytes("K_APT.DAT", test::fileOf({test::oneTime("1988/05/17", "14:30")}));
       }},
      // The shell could not write K_BAT.BAT: what it holds must not run, as after @QUIT.
      {"the notice at start-up that K_BAT.BAT cannot be emptied",
       {},
       [](TestRig& rig) { std::filesystem::create_directory(rig.dir.path() / "K_BAT.BAT"); },
       kHandOffNotWritten},
      {"the hand-off failure's wait",
       {"Enter", "A"},
       [](TestRig& rig) {
         std::filesystem::remove(rig.dir.path() / "K_BAT.BAT");
         std::filesystem::create_directory(rig.dir.path() / "K_BAT.BAT");
       },
       kHandOffNotWritten},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeScreens(rig);
    if (c.make) c.make(rig);
    for (auto key : c.keys) rig.terminal.press(keyNamed(key));
    rig.terminal.keys({"Ctrl-\\", "C"});  // C would run DATE if the shell went on
    EXPECT_EQ(runShellOn(rig), c.status) << c.where;
    if (c.status == kHandOffReady) {
      EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "\r\n") << c.where;
    }
    EXPECT_EQ(rig.row(1), "Type \"K\" to re-enter ORB*LOFT...") << c.where;
    for (int row = 2; row <= Screen::kRows; ++row) EXPECT_EQ(rig.row(row), "") << c.where;
    EXPECT_EQ(rig.screen.cell(12, 40), (Cell{' ', 7, 0})) << c.where;
    EXPECT_EQ(rig.screen.border(), 0) << c.where;
    EXPECT_TRUE(rig.commands.lines.empty()) << c.where;
    EXPECT_FALSE(rig.terminal.spent()) << c.where;  // C was never read
  }
}

// Ctrl-C and Ctrl-Z are keys like the others: Ctrl-C selects its entry, Ctrl-Z none.
TEST(QuitKey, CtrlCAndCtrlZAreOrdinaryKeys) {
  TestRig rig;
  writeScreens(rig);
  rig.terminal.keys({"Ctrl-Z", "Ctrl-C"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.commands.lines, (std::vector<std::string>{"CTRLC   "}));
  EXPECT_EQ(rig.text(5, 24, 5), "Games");
}

// A printer that takes no data for as long as the test likes: each wait on it, at a line
// or at the job's end, presses Ctrl-\ and asks the watch three times whether to give up.
class StuckOnEveryWait : public Printer {
 public:
  explicit StuckOnEveryWait(test::ScriptedTerminal& terminal) : terminal_(terminal) {}
  bool printLine(std::string_view) override { return waitStuck(); }
  bool endJob() override { return waitStuck(); }
  int waits = 0;

 private:
  bool waitStuck() {
    ++waits;
    terminal_.press(keys::kQuit);
    for (int round = 0; round < 3; ++round) {
      if (giveUpWaiting()) break;
    }
    return false;
  }
  test::ScriptedTerminal& terminal_;
};

// Ctrl-\ pressed again and again while a print job hands its printer the end of the job:
// the shell ends once, as @QUIT does, whichever printout was under way.
TEST(QuitKey, PressedAgainWhileAPrinterIsStuck) {
  struct Case {
    const char* printout;
    std::vector<std::string_view> keys;
  } const cases[] = {
      {"the instruction document", {"I", "F1", "N", "Enter", "Enter"}},
      {"the appointment listing", {"P", "P", "Enter"}},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeScreens(rig);
    StuckOnEveryWait printer(rig.terminal);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    for (auto key : c.keys) rig.terminal.press(keyNamed(key));
    int status = -1;
    try {
      status = runShell(platform);
    } catch (const test::ScriptSpent&) {
    }
    EXPECT_EQ(status, kHandOffReady) << c.printout;
    EXPECT_EQ(rig.row(1), "Type \"K\" to re-enter ORB*LOFT...") << c.printout;
    EXPECT_GE(printer.waits, 2) << c.printout;  // a line, then the end of the job
  }
}

}  // namespace
}  // namespace orbloft
