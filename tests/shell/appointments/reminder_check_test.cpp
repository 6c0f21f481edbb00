#include "shell/appointments/reminder_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "tests/shell/appointments/appointment_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::daily;
using test::fileOf;
using test::menuLine;
using test::oneTime;
using test::runShellOn;
using test::stateWith;
using test::TestRig;
using test::writeMenu;

using Records = std::vector<std::string>;

const std::string kHint = "Hit " + std::string(kEnterSymbol) + " to clear Appointment Reminder...";

// The check at a time stamp, until the alert waits or is cleared.
std::optional<Outcome> check(TestRig& rig, ShellState& state, std::string_view now) {
  // Stays empty when the keys run out while the alert waits, but also when nothing is due. A test
  // that expects no value therefore looks at the screen or the list to tell the two apart.
  std::optional<Outcome> outcome;
  rig.run([&](Platform& platform) { outcome = checkReminders(state, platform, now); });
  return outcome;
}

TEST(ReminderCheck, TheAlertOfAOneTimeAppointment) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 14, 30, 5);
  const Records stored = {oneTime("1988/05/17", "14:30", "Dentist at Main Street"),
                          daily("198805171000", "16:00")};
  rig.writeBytes("K_APT.DAT", fileOf(stored));
  ShellState state = stateWith(rig, stored);
  EXPECT_FALSE(check(rig, state, "198805171430").has_value());  // waiting for Enter

  EXPECT_EQ(rig.row(1), std::string(50, ' ') + "     TUESDAY  5/17  2:30 PM");
  EXPECT_EQ(rig.text(10, 10, 61), "\xDA\xC4 Appointment Reminder for: 05/17  14:30 " +
                                      repeated(kHorizontal, 18) + "\xBF");
  EXPECT_EQ(rig.row(12),
            "         \xB3 REMINDER: Dentist at Main Street" + std::string(26, ' ') + "\xB3");
  EXPECT_EQ(rig.text(13, 10, 61), "\xC3" + repeated(kHorizontal, 59) + "\xB4");
  EXPECT_EQ(rig.text(14, 12, 41), kHint + "_");
  EXPECT_EQ(rig.screen.cell(14, 52), (Cell{'_', blinkingBright(kCyan), kRed}));
  EXPECT_EQ(rig.screen.cell(12, 12), (Cell{'R', kCyan, kRed}));
  EXPECT_EQ(rig.screen.border(), kRed);
  EXPECT_EQ(rig.speaker.beeps, 5);
  // Logged and deleted before the alert waits.
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist at Main Street\r\n");
  EXPECT_EQ(state.appointments.records, (Records{stored[1]}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({stored[1]}));
}

TEST(ReminderCheck, TheAlertOfAPeriodicAppointment) {
  TestRig rig;
  rig.clock.set(1988, 5, 18, 12, 30);
  rig.writeBytes("K_APT.JRN", "an older line\r\n");
  const Records stored = {oneTime("1988/05/19", "09:00"),
                          daily("198805171000", "12:30", "Take pills", "No ")};
  ShellState state = stateWith(rig, stored);
  rig.terminal.keys({"x", "F1", "Enter"});
  EXPECT_EQ(check(rig, state, "198805181230"), Outcome::kShowMenu);
  EXPECT_TRUE(rig.terminal.spent());

  EXPECT_EQ(rig.text(10, 10, 61), "\xDA\xC4 Appointment Reminder for: DAILY APPT  12:30 " +
                                      repeated(kHorizontal, 13) + "\xBF");
  EXPECT_EQ(rig.text(12, 12, 20), "REMINDER: Take pills");
  EXPECT_EQ(rig.speaker.beeps, 0);
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            "an older line\r\nAppt trig  5-18-1988 12:30 --> DAILY APPT  12:30 PM  Take pills\r\n");
  // The new stamp is this minute; the record keeps its place.
  const Records restamped = {stored[0], daily("198805181230", "12:30", "Take pills", "No ")};
  EXPECT_EQ(state.appointments.records, restamped);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(restamped));

  // Esc clears it as well; then the same minute finds nothing due.
  TestRig again;
  again.terminal.keys({"Esc"});
  EXPECT_FALSE(check(again, state, "198805181230").has_value());
  EXPECT_EQ(again.row(10), "");
}

TEST(ReminderCheck, TheScanTakesTheFirstDueInListOrderAndPassesOverBadRecords) {
  TestRig rig;
  const Records stored = {"",
                          "garbage",
                          "1988/xx/17  14:30 PM  Yes  Bad",
                          "0000/00/00  00:00 AM  Yes  Zero",
                          oneTime("1988/05/17", "14:30", "First"),
                          oneTime("1988/05/17", "14:30", "Second")};
  ShellState state = stateWith(rig, stored);
  rig.terminal.keys({"Enter"});
  EXPECT_EQ(check(rig, state, "198805171430"), Outcome::kShowMenu);
  EXPECT_EQ(rig.text(12, 12, 15), "REMINDER: First");
  EXPECT_EQ(state.appointments.records,
            (Records{stored[0], stored[1], stored[2], stored[3], stored[5]}));

  ShellState quiet = stateWith(rig, {stored[0], stored[1], stored[2], stored[3]});
  TestRig untouched;
  EXPECT_FALSE(check(untouched, quiet, "199912312359").has_value());
  EXPECT_EQ(untouched.row(12), "");
  EXPECT_FALSE(untouched.exists("K_APT.JRN"));
}

TEST(ReminderCheck, FilesThatCannotBeWrittenAreNamedBelowTheBox) {
  TestRig rig;
  ShellState state = stateWith(rig, {oneTime("1988/05/17", "14:30")});
  // A full disk: the journal cannot be opened, the store not rewritten.
  rig.files.injectWriteFaults([](WriteStep) { return ENOSPC; });
  EXPECT_FALSE(check(rig, state, "198805171430").has_value());
  EXPECT_EQ(rig.text(17, 12, 51), "Cannot open K_APT.JRN: No space left on device     ");
  EXPECT_EQ(rig.text(18, 12, 51), "Cannot create K_APT.DAT: No space left on device   ");
  // Announced all the same: it does not come back while the shell runs.
  EXPECT_TRUE(state.appointments.records.empty());
}

// A lock file that can never serve (here a directory): the alert comes all the same, so
// that no appointment is lost from sight, but nothing is written without the lock, and the
// box says why; the session's list holds the announcement, so it does not come again.
TEST(ReminderCheck, WhereNoLockCanBeHadTheAlertWritesNothingAndSaysWhy) {
  TestRig rig;
  const Records stored = {oneTime("1988/05/17", "14:30", "Dentist")};
  rig.writeBytes("K_APT.DAT", fileOf(stored));
  std::filesystem::create_directory(rig.dir.path() / "K_APT.LCK");
  ShellState state = stateWith(rig, stored);
  rig.terminal.keys({"Enter"});
  EXPECT_EQ(check(rig, state, "198805171430"), Outcome::kShowMenu);
  EXPECT_EQ(rig.text(12, 12, 17), "REMINDER: Dentist");
  EXPECT_EQ(rig.text(17, 12, 58), "K_APT.LCK cannot be locked: it is a directory; not written");
  EXPECT_FALSE(rig.exists("K_APT.JRN"));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(stored));
  TestRig later;
  EXPECT_FALSE(check(later, state, "198805171431").has_value());
  EXPECT_EQ(later.row(12), "");
}

// A main menu with the appointment reminder on key P.
void writeReminderMenu(const TestRig& rig) {
  writeMenu(rig, "MAIN", {menuLine("P", "@APT", "Appointments"), menuLine("X", "true", "Command")});
}

// The single Enter clears the first alert, and the second appointment comes up without another
// minute passing. Both are logged and deleted by the time the keys run out at the second alert.
TEST(ReminderCheck, AtTheMenuDueAppointmentsComeOneAfterTheOther) {
  TestRig rig;
  writeReminderMenu(rig);
  rig.clock.set(1988, 5, 17, 14, 30);
  rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30", "First"),
                                      oneTime("1988/05/17", "14:30", "Second")}));
  rig.terminal.keys({"Enter"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.text(12, 12, 16), "REMINDER: Second");  // the second waits
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  First\r\n"
            "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Second\r\n");
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "");

  // Cleared, the menu is back in its colours.
  TestRig back;
  writeReminderMenu(back);
  back.clock.set(1988, 5, 17, 14, 30);
  back.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}));
  back.terminal.keys({"Enter"});
  EXPECT_EQ(runShellOn(back), -1);
  EXPECT_EQ(back.text(5, 24, 12), "Appointments");
  // The alert had turned the colours to red, so a cell of the menu text is compared with its
  // colours and not just its letter.
  EXPECT_EQ(back.screen.cell(5, 24), (Cell{'A', kGreen, kBlack}));
}

// While the reminder is open its screen stays; what falls due is announced at its minute, as
// in a command, and the menu that comes back shows the box of it, not an alert.
TEST(ReminderCheck, WhatFallsDueWhileTheReminderIsOpenIsAnnouncedAtItsMinute) {
  TestRig rig;
  writeReminderMenu(rig);
  rig.clock.set(1988, 5, 17, 14, 29, 50);
  rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}));
  rig.terminal.keys({"P"}).pause(150s).keys({"Esc"});
  EXPECT_EQ(runShellOn(rig), -1);
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist\r\n");
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "");
  EXPECT_EQ(rig.text(3, 4, 20), "While you were away:");
  EXPECT_EQ(rig.row(4).substr(1, 62),
            "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist  ");
}

}  // namespace
}  // namespace orbloft
