// The mouse in the appointment reminder: a click on a line of the Selection Menu is its
// letter, on a key its command lines name that key, on the "Yes" or "No" of a form's
// audible field that answer; the wheel turns the listing's pages and moves the removal's
// cursor three rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::Ended;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

// n daily records, the note of each its number.
std::vector<std::string> dailies(int n) {
  std::vector<std::string> records;
  for (int i = 1; i <= n; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60, i % 60);
    records.push_back(daily("198805171000", time, "Appt " + std::to_string(i)));
  }
  return records;
}

// The column (from 1) where `text` starts on a row of the rig's screen.
int columnOf(const TestRig& rig, int row, std::string_view text) {
  const size_t at = rig.row(row).find(text);
  EXPECT_NE(at, std::string::npos) << text << " on row " << row << ": " << rig.row(row);
  return static_cast<int>(at) + 1;
}

// The Selection Menu's lines (from column 25) are their letters; a heading, and the place of
// a line while a form stands over the menu area, are nothing; row 25's Alt-M leaves.
TEST(AppointmentMouse, TheSelectionMenuByItsLines) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 10, 0, 0);
  ShellState state = stateWith(rig);
  std::vector<std::string> seen;
  auto note = [&](int row, int col, int length) {
    rig.terminal.then([&, row, col, length] { seen.push_back(rig.text(row, col, length)); });
  };
  rig.terminal.click(9, 30);  // "Add Periodic Appointment": nothing
  note(22, 4, 16);
  rig.terminal.click(10, 40);  // "  D - Daily appointment"
  note(7, 28, 21);
  rig.terminal.click(16, 30);  // where "L - List" stood, under the form: nothing
  note(7, 28, 21);
  script(rig.terminal, {"Esc"});
  EXPECT_EQ(runAppointments(rig, state), Ended::kReturned);
  EXPECT_EQ(seen, (std::vector<std::string>{"ENTER SELECTION:", "Periodic Appt - Daily",
                                            "Periodic Appt - Daily"}));

  TestRig leaving;
  ShellState left = stateWith(leaving);
  leaving.terminal.click(Screen::kRows, 13);  // "Alt-M = Return to Selection Menu"
  EXPECT_EQ(runAppointments(leaving, left), Ended::kReturned);
}

// The listing: PgDn clicked turns the page and the wheel turns it back; the Enter symbol
// leaves. The removal: the wheel moves the cursor three rows a turn, Space clicked clears.
TEST(AppointmentMouse, TheListingAndTheRemoval) {
  TestRig rig;
  ShellState state = stateWith(rig, dailies(20));
  std::vector<std::string> firstRows;
  auto note = [&] { rig.terminal.then([&] { firstRows.push_back(rig.text(6, 7, 17)); }); };
  // " COMMANDS: PgDn, PgUp, Hit ◄─┘ to exit Appointment Listing." from column 2.
  const int kPgDnColumn = 12, kEnterColumn = 29;
  script(rig.terminal, {"L"});
  rig.terminal.click(24, kPgDnColumn);
  note();
  rig.terminal.wheel(true);
  note();
  rig.terminal.click(24, kEnterColumn);
  rig.terminal.then([&] { firstRows.push_back(rig.text(22, 4, 16)); });
  runAppointments(rig, state);
  EXPECT_EQ(firstRows, (std::vector<std::string>{"DAILY APPT   0:16", "DAILY APPT   0:01",
                                                 "ENTER SELECTION:"}));

  TestRig removal;
  ShellState removing = stateWith(removal, dailies(20));
  script(removal.terminal, {"R"});
  removal.terminal.wheel(false).wheel(false).wheel(true);
  runAppointments(removal, removing);
  EXPECT_EQ(removal.screen.cell(9, 5), (Cell{pcGlyph(kBlock), blinking(kCyan), kRed}));
}

// The audible field takes a click on the "No" of its "Yes/No", and the answer given, the
// "Yes" is no longer a key: the note does not get a Y.
TEST(AppointmentMouse, TheAudibleFieldsAnswers) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 10, 0, 0);
  ShellState state = stateWith(rig);
  script(rig.terminal, {"D", "12", "30"});
  rig.terminal.then([&] {
    const int yes = columnOf(rig, 10, "Yes/No");
    rig.terminal.click(10, yes + 4).click(10, yes);
    script(rig.terminal, {"Lunch", "Enter"});
  });
  runAppointments(rig, state);
  EXPECT_EQ(state.appointments.records,
            (std::vector<std::string>{"198805171000 DAILY APPT  12:30 PM  No   Lunch"}));
}

}  // namespace
}  // namespace orbloft
