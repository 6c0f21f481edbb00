/*
 * Runs the appointment selection menu against a scripted terminal and a settable clock, then
 * checks the screen, the stored records and the printer. Most tests go through MenuRun, which sets
 * the clock, fills the state, queues the keys and runs the menu to its end, so a test reads only
 * the outcome. A run whose keys are used up stops with kScriptSpent and leaves the screen as the
 * last key made it. Leaving by Esc or Alt-M gives kReturned instead.
 */
#include "shell/appointments/appointment_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/glyphs.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::daily;
using test::Ended;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

using Keys = std::vector<std::string>;

const std::string kCapacity = "Appt max=90; Remove some before adding more.  Hit " +
                              std::string(kEnterSymbol) + " to continue...";

// All n records are alike, since the capacity tests depend on their number alone. They are set for
// 12:30, later than the 10:00 at which MenuRun starts its clock.
std::vector<std::string> dailies(int n) {
  return std::vector<std::string>(static_cast<size_t>(n), daily("198805171000", "12:30"));
}

struct MenuRun {
  TestRig rig;
  ShellState state;
  Ended ended;

  // The order matters: the clock and the records must stand before the run, because the menu draws
  // the date and year from the clock and checks the record count when a form is chosen.
  explicit MenuRun(const Keys& keys, int stored = 0) {
    rig.clock.set(1988, 5, 17, 10, 0, 0);
    state = stateWith(rig, dailies(stored));
    script(rig.terminal, keys);
    ended = runAppointments(rig, state);
  }
};

TEST(AppointmentMenu, TheSelectionMenu) {
  MenuRun run({});
  const auto& rig = run.rig;
  EXPECT_EQ(run.ended, Ended::kScriptSpent);
  EXPECT_EQ(rig.row(1), std::string(49, ' ') + "     TUESDAY  5/17  10:00 AM");
  // The frame spans columns 2 to 78, which is 77 cells: 2 for the corner and dash, 31 for the
  // title with its spaces, 43 dashes and 1 corner.
  EXPECT_EQ(rig.text(2, 2, 77),
            "\xDA\xC4 ORB*LOFT Appointment Reminder " + repeated(kHorizontal, 43) + "\xBF");
  EXPECT_EQ(rig.text(21, 2, 77), "\xC3" + repeated(kHorizontal, 75) + "\xB4");
  EXPECT_EQ(rig.text(23, 2, 1), "\xC0");
  const char* const menu[][2] = {
      {"5", "Add One-Time Appointment"},        {"6", "  A - For 1988"},
      {"7", "  B - For year other than 1988"},  {"9", "Add Periodic Appointment"},
      {"10", "  D - Daily appointment"},        {"11", "  W - Weekly appointment"},
      {"12", "  M - Monthly appointment"},      {"13", "  Y - Yearly appointment"},
      {"15", "List/Remove/Print Appointments"}, {"16", "  L - List appointments"},
      {"17", "  R - Remove appointments"},      {"18", "  P - Print appointments"},
  };
  for (const auto& [row, text] : menu) {
    EXPECT_EQ(rig.text(std::stoi(row), 25, static_cast<int>(std::string(text).size())), text);
  }
  EXPECT_EQ(rig.text(22, 4, 18), "ENTER SELECTION: _");
  // The prompt starts at column 4 and its text takes 17 cells, so the blinking cursor falls on
  // column 21.
  EXPECT_EQ(rig.screen.cell(22, 21), (Cell{'_', blinkingBright(kCyan), kRed}));
  EXPECT_EQ(rig.row(25),
            " COMMANDS: Alt-M = Return to Selection Menu; Esc = Exit Appointment Reminder.");
  EXPECT_EQ(rig.screen.cell(12, 60), (Cell{' ', kCyan, kRed}));
  EXPECT_EQ(rig.screen.border(), kRed);
}

TEST(AppointmentMenu, ChoicesInEitherCase) {
  struct Case {
    Keys keys;
    int row;
    int column;
    std::string shown;
  } const cases[] = {
      {{"a"}, 7, 22, "One-Time Appointment for 1988"},
      {{"A"}, 7, 22, "One-Time Appointment for 1988"},
      {{"b"}, 7, 19, "One-Time Appt for Year other than 1988"},
      {{"d"}, 7, 28, "Periodic Appt - Daily"},
      {{"w"}, 7, 25, "Periodic Appt - Weekly"},
      {{"m"}, 7, 24, "Periodic Appt - Monthly"},
      {{"y"}, 7, 22, "Periodic Appt - Yearly"},
      {{"l"}, 4, 7, "Year/Mo/Da"},
      {{"r"}, 4, 7, "Year/Mo/Da"},
      {{"p"}, 22, 4, "Turn on Printer"},
      // Other keys do nothing.
      {{"x", "Up", "F1", "Enter", "Space"}, 22, 4, "ENTER SELECTION: _"},
  };
  for (const auto& c : cases) {
    MenuRun run(c.keys);
    // The l and r cases share one heading, so they prove that a list opened but not which of the
    // two.
    EXPECT_EQ(run.rig.text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown)
        << c.keys[0];
  }

  MenuRun altM({"x", "Alt-M"});
  EXPECT_EQ(altM.ended, Ended::kReturned);
  MenuRun esc({"Esc"});
  EXPECT_EQ(esc.ended, Ended::kReturned);
}

TEST(AppointmentMenu, TheYearIsTheOneOfTheMomentTheMenuIsDrawn) {
  TestRig rig;
  rig.clock.set(1988, 12, 31, 23, 59, 50);
  ShellState state = stateWith(rig);
  // The form opens ten seconds before the new year. The pause carries the clock to 00:00:10 of
  // 1989, so the menu that Alt-M brings back must read the year afresh.
  script(rig.terminal, {"D"});
  rig.terminal.pause(20s);
  script(rig.terminal, {"Alt-M"});
  runAppointments(rig, state);
  EXPECT_EQ(rig.text(6, 25, 14), "  A - For 1989");
  EXPECT_EQ(rig.text(7, 25, 30), "  B - For year other than 1989");
}

TEST(AppointmentMenu, NinetyStoredRefusesNewOnesOnly) {
  for (const char* form : {"A", "B", "D", "W", "M", "Y"}) {
    MenuRun full({form}, 90);
    EXPECT_EQ(full.rig.text(22, 4, static_cast<int>(kCapacity.size())), kCapacity) << form;
    EXPECT_EQ(full.rig.text(6, 25, 14), "  A - For 1988") << form;  // no form opened

    // The x must leave the message standing, and Enter then brings the selection prompt back.
    MenuRun again({form, "x", "Enter"}, 90);
    EXPECT_EQ(again.rig.text(22, 4, 18), "ENTER SELECTION: _") << form;
    EXPECT_EQ(again.rig.text(6, 25, 14), "  A - For 1988") << form;
  }
  // More than 90, from a file edited by other means, is refused as well.
  MenuRun over({"d"}, 95);
  EXPECT_EQ(over.rig.text(22, 4, static_cast<int>(kCapacity.size())), kCapacity);
  // With 89 a form opens, and the 90th is stored.
  MenuRun room({"D", "9", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"}, 89);
  EXPECT_EQ(room.state.appointments.records.size(), 90u);
  // Listing, removal and printing still work with 90.
  MenuRun list({"L"}, 90);
  EXPECT_EQ(list.rig.text(4, 7, 10), "Year/Mo/Da");
  // The first R opens the removal screen, the second marks a record and Enter removes it, so 90
  // become 89.
  MenuRun remove({"R", "R", "Enter"}, 90);
  EXPECT_EQ(remove.state.appointments.records.size(), 89u);
  MenuRun print({"P", "Enter", "Enter"}, 90);
  // A page holds 49 records, so 90 take two pages: 65 lines for the first and 64 for the last,
  // which carries the other 41.
  EXPECT_EQ(print.rig.printer.lines.size(), 65u + 64u);
}

}  // namespace
}  // namespace orbloft
