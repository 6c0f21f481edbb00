#include "shell/appointments/appointment_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "shell/appointments/form_fields.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::Ended;
using test::fileOf;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

using Keys = std::vector<std::string>;

const Cell kBlockCursor{pcGlyph(kBlock), blinking(kWhite), kWhite};

// The appointment reminder on 17 May 1988 at 10:00, with a script of keys.
struct FormRun {
  TestRig rig;
  // Declared after rig because its initializer reads rig; members are initialized in the order of
  // their declaration.
  ShellState state = stateWith(rig);
  Ended ended;

  explicit FormRun(const Keys& keys) {
    rig.clock.set(1988, 5, 17, 10, 0, 0);
    // Made again now that the clock is set, so that whatever start-up takes from the clock belongs
    // to 1988 and not to the time rig began with.
    state = stateWith(rig);
    script(rig.terminal, keys);
    ended = runAppointments(rig, state);
  }
};

TEST(AppointmentForms, EachFormStoresItsRecord) {
  struct Case {
    Keys keys;
    std::string record;
  } const cases[] = {
      {{"A", "5", "Enter", "17", "14", "30", "y", "Dentist", "Enter"},
       "1988/05/17  14:30 PM  Yes  Dentist"},
      {{"b", "1990", "12", "25", "7", "Enter", "0", "0", "p", "n", "Xmas dinner", "Enter"},
       "1990/12/25  19:00 PM  No   Xmas dinner"},
      {{"D", "0", "Enter", "5", "Enter", "Enter", "Take pills", "Enter"},
       "198805171000 DAILY APPT  00:05 AM  Yes  Take pills"},
      {{"w", "mon", "8", "Enter", "15", "Enter", "N", "Staff meeting", "Enter"},
       "198805171000 WEEKLY MON  08:15 AM  No   Staff meeting"},
      {{"M", "31", "12", "00", "Y", "Rent", "Enter"},
       "198805171000 MONTHLY 31  12:00 PM  Yes  Rent"},
      {{"y", "5", "Enter", "17", "12", "0", "Enter", "Enter", "Birthday", "Enter"},
       "198805171000 YRLY 05/17  12:00 PM  Yes  Birthday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    FormRun run(c.keys);
    EXPECT_EQ(run.ended, Ended::kScriptSpent) << c.record;
    EXPECT_EQ(run.state.appointments.records, (std::vector<std::string>{c.record}));
    EXPECT_EQ(run.rig.readBytes("K_APT.DAT"), fileOf({c.record}));
    // Back at the selection menu: the form's box is gone, the menu text is back.
    EXPECT_EQ(run.rig.text(5, 25, 24), "Add One-Time Appointment") << c.record;
    EXPECT_EQ(run.rig.text(16, 16, 9), std::string(9, ' ')) << c.record;
    EXPECT_EQ(run.rig.text(22, 4, 16), "ENTER SELECTION:") << c.record;
  }
}

TEST(AppointmentForms, ThePeriodicStampIsTheNotesLastEnter) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 10, 0, 0);
  ShellState state = stateWith(rig);
  script(rig.terminal, {"D", "12", "30", "Enter", "Lunch"});
  rig.terminal.pause(150s);
  script(rig.terminal, {"Enter"});
  runAppointments(rig, state);
  EXPECT_EQ(state.appointments.records,
            (std::vector<std::string>{"198805171002 DAILY APPT  12:30 PM  Yes  Lunch"}));
}

TEST(AppointmentForms, TheFormsAsDrawn) {
  // The script ends as soon as the form is open, so this is the form before any entry, with the
  // cursor in the first column of the month.
  FormRun a({"A"});
  const auto& rig = a.rig;
  EXPECT_EQ(rig.text(7, 19, 43),
            "\xDA\xC4 One-Time Appointment for 1988 " + repeated(kHorizontal, 9) + "\xBF");
  EXPECT_EQ(rig.text(9, 22, 37), "MONTH  DAY  HOUR  MINUTE  PM  AUDIBLE");
  EXPECT_EQ(rig.text(10, 22, 37), "1-12  1-31  0-23  0-59    =P   Yes/No");
  EXPECT_EQ(rig.text(12, 22, 37), "   \xDB_/__      __:__       _      _   ");
  EXPECT_EQ(rig.text(14, 22, 37), "NOTE: " + std::string(31, '_'));
  EXPECT_EQ(rig.text(16, 19, 1), "\xC0");
  EXPECT_EQ(rig.text(16, 61, 1), "\xD9");
  EXPECT_EQ(rig.screen.cell(12, 25), kBlockCursor);
  EXPECT_EQ(rig.screen.cell(9, 22), (Cell{'M', kCyan, kRed}));
  EXPECT_EQ(rig.text(22, 4, 51),
            "Make entry, then hit " + std::string(kEnterSymbol) + " to move to the next field.");
  // The menu text is gone, outside the box too.
  EXPECT_EQ(rig.text(5, 25, 30), std::string(30, ' '));
  EXPECT_EQ(rig.text(18, 25, 30), std::string(30, ' '));

  FormRun b({"B"});
  EXPECT_EQ(b.rig.text(7, 19, 39), "One-Time Appt for Year other than 1988 ");
  EXPECT_EQ(b.rig.text(12, 19, 42), "\xDB___     __/__      __:__       _      _  ");
  // The underscores show the room for the note: 37 columns here, 31 in form A and 19 in the daily
  // form. The box is wider to match, with its right corner at column 64 instead of 61.
  EXPECT_EQ(b.rig.text(14, 19, 43), "NOTE: " + std::string(37, '_'));
  EXPECT_EQ(b.rig.text(7, 64, 1), "\xBF");

  FormRun d({"D", "7"});
  EXPECT_EQ(d.rig.text(7, 28, 21), "Periodic Appt - Daily");
  EXPECT_EQ(d.rig.text(12, 28, 7), "  7\xDB:__");
  EXPECT_EQ(d.rig.text(14, 28, 25), "NOTE: " + std::string(19, '_'));

  // With two of three letters typed the weekday is not judged yet, so the mixed case still stands.
  FormRun w({"W", "M", "o"});
  EXPECT_EQ(w.rig.text(7, 25, 22), "Periodic Appt - Weekly");
  EXPECT_EQ(w.rig.text(9, 25, 30), "DOW  HOUR  MINUTE  PM  AUDIBLE");
  EXPECT_EQ(w.rig.text(12, 25, 3), "Mo\xDB");
  EXPECT_EQ(w.rig.row(24),
            " NOTE: \"DOW\" above is the first three letters of the Day Of the Week.");

  FormRun m({"M"});
  EXPECT_EQ(m.rig.text(7, 24, 23), "Periodic Appt - Monthly");
  EXPECT_EQ(m.rig.text(10, 24, 31), "1-31  0-23  0-59    =P   Yes/No");
  EXPECT_EQ(m.rig.text(7, 58, 1), "\xBF");

  FormRun y({"Y"});
  EXPECT_EQ(y.rig.text(7, 22, 22), "Periodic Appt - Yearly");
  EXPECT_EQ(y.rig.text(12, 22, 37), "   \xDB_/__      __:__       _      _   ");
}

TEST(AppointmentForms, FieldsShowWhatWasTyped) {
  // Month 5 and Enter shows " 5", day 5 "05", hour 7 " 7", minute 5 "05"; 12 as typed.
  FormRun one({"A", "5", "Enter", "5", "Enter", "7", "Enter", "5", "Enter"});
  // A single digit is filled up with a blank in the month and the hour but with a zero in the day
  // and the minute. This is display only: the stored month is "05".
  EXPECT_EQ(one.rig.text(12, 25, 5), " 5/05");
  EXPECT_EQ(one.rig.text(12, 36, 5), " 7:05");
  EXPECT_EQ(one.rig.screen.cell(12, 48),
            (Cell{'A', static_cast<uint8_t>(blinkingBright(kCyan)), kRed}));
  // Day "0" is refused and "05" typed anew. Since hour 0 settles AM, "p" arrives at the audible
  // field, which does not take it and goes on blinking its Y.
  FormRun two({"A", "01", "0", "Enter", "05", "0", "Enter", "00", "p"});
  EXPECT_EQ(two.rig.text(12, 25, 5), "01/05");
  EXPECT_EQ(two.rig.text(12, 36, 5), "00:00");
  EXPECT_EQ(two.rig.text(12, 48, 2), "AM");  // hour 0: no key taken, "p" goes to audible
  EXPECT_EQ(two.rig.screen.cell(12, 55),
            (Cell{'Y', static_cast<uint8_t>(blinkingBright(kCyan)), kRed}));

  // The arguments are the value, the count of digits typed and the field's upper limit. 0 shows as
  // "00", two typed digits stay as typed, and one digit 5 is " 5" with limit 23 but "05" with
  // limit 31.
  EXPECT_EQ(shownNumber(0, 1, 12), "00");
  EXPECT_EQ(shownNumber(5, 1, 23), " 5");
  EXPECT_EQ(shownNumber(5, 1, 31), "05");
  EXPECT_EQ(shownNumber(7, 2, 23), "07");
  EXPECT_EQ(shownNumber(12, 2, 12), "12");
}

TEST(AppointmentForms, RefusedValuesStartTheFieldOver) {
  struct Case {
    const char* what;
    Keys keys;
    std::string record;
  } const cases[] = {
      {"month 13",
       {"A", "13", "6", "Enter", "1", "Enter", "9", "Enter", "0", "Enter", "Enter", "Enter", "x",
        "Enter"},
       "1988/06/01  09:00 AM  Yes  x"},
      {"day 0 and 32",
       {"A", "6", "Enter", "0", "Enter", "32", "30", "9", "Enter", "0", "Enter", "Enter", "Enter",
        "x", "Enter"},
       "1988/06/30  09:00 AM  Yes  x"},
      {"hour 24, minute 60",
       {"D", "24", "23", "60", "59", "Enter", "x", "Enter"},
       "198805171000 DAILY APPT  23:59 PM  Yes  x"},
      {"keys that are not digits, Enter first, Backspace in an empty field",
       {"D", "Enter", "x", "Backspace", "Up", "1", "x", "2", "30", "Enter", "x", "Enter"},
       "198805171000 DAILY APPT  12:30 PM  Yes  x"},
      {"Backspace takes the first digit back: 1, Backspace, 2 is 2",
       {"A", "1",     "Backspace", "2",         "Enter", "1",    "Backspace", "Backspace",
        "3", "Enter", "9",         "Backspace", "1",     "0",    "5",         "Backspace",
        "5", "9",     "Enter",     "Enter",     "x",     "Enter"},
       "1988/02/03  10:59 AM  Yes  x"},
      {"a value taken back is never refused",
       {"D", "2", "Backspace", "0", "Enter", "6", "Backspace", "0", "Enter", "Enter", "x", "Enter"},
       "198805171000 DAILY APPT  00:00 AM  Yes  x"},
      {"year 1986, letters in a year",
       {"B", "1986", "19a8", "1987", "1", "Enter", "1", "Enter", "0", "Enter", "0", "Enter",
        "Enter", "x", "Enter"},
       "1987/01/01  00:00 AM  Yes  x"},
      {"year 9999, Backspace and Enter in the year",
       {"B", "9", "Enter", "8", "Backspace", "999", "12", "31", "23", "59", "Enter", "x", "Enter"},
       "9999/12/31  23:59 PM  Yes  x"},
      {"weekday Mon, then mon",
       {"W", "Mon", "mon", "8", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"},
       "198805171000 WEEKLY MON  08:00 AM  Yes  x"},
      {"weekday in capitals, unknown letters first",
       {"W", "XYZ", "SUN", "8", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"},
       "198805171000 WEEKLY SUN  08:00 AM  Yes  x"},
      {"hour 12 is PM without asking and stays 12",
       {"D", "12", "0", "Enter", "n", "x", "Enter"},
       "198805171000 DAILY APPT  12:00 PM  No   x"},
      {"hour 7 and P is 19 PM; keys other than A, P, Enter are ignored",
       {"D", "7", "Enter", "0", "Enter", "x", "Space", "P", "q", "y", "x", "Enter"},
       "198805171000 DAILY APPT  19:00 PM  Yes  x"},
      {"hour 7 and Enter is 07 AM",
       {"D", "7", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"},
       "198805171000 DAILY APPT  07:00 AM  Yes  x"},
      {"hour 7 and a is AM",
       {"D", "7", "Enter", "0", "Enter", "a", "n", "x", "Enter"},
       "198805171000 DAILY APPT  07:00 AM  No   x"},
      {"an empty note waits for a character; the daily note holds 19",
       {"D", "9", "Enter", "0", "Enter", "Enter", "Enter", "Enter", "Backspace",
        "abcdefghijklmnopqrstuvwxyz", "Enter"},
       "198805171000 DAILY APPT  09:00 AM  Yes  abcdefghijklmnopqrz"},
      {"a note of abc and two Backspaces keeps the blanks",
       {"D", "9", "Enter", "0", "Enter", "Enter", "Enter", "abc", "Backspace", "Backspace",
        "Enter"},
       "198805171000 DAILY APPT  09:00 AM  Yes  a  "},
  };
  for (const auto& c : cases) {
    FormRun run(c.keys);
    EXPECT_EQ(run.state.appointments.records, (std::vector<std::string>{c.record})) << c.what;
  }

  // What a refused field shows before it starts over.
  FormRun month({"A", "13"});
  EXPECT_EQ(month.rig.text(12, 25, 2), "\xDB_");
  FormRun year({"B", "1986"});
  EXPECT_EQ(year.rig.text(12, 19, 4), "\xDB___");
  FormRun weekday({"W", "Mon"});
  EXPECT_EQ(weekday.rig.text(12, 25, 3), "\xDB__");
}

// Backspace after a first digit shows the empty field again, the cursor in its first column.
TEST(AppointmentForms, BackspaceEmptiesANumberField) {
  FormRun run({"A", "1", "Backspace"});
  EXPECT_EQ(run.rig.text(12, 25, 2), "\xDB_");
  EXPECT_EQ(run.rig.screen.cell(12, 25), kBlockCursor);
  // The second column is a plain underscore again, without the blinking.
  EXPECT_EQ(run.rig.screen.cell(12, 26), (Cell{'_', kCyan, kRed}));
}

// A refused value: row 24 says what the field takes, for one key press (an ignored key
// too); then it holds what it held before, the weekly form's note included.
// The day field takes only the days of its month: a record of a day that does not exist
// would never come due on its day. February has a 29th in a leap year for a one-time
// appointment, and always for a yearly one; a monthly appointment has no month.
TEST(AppointmentForms, TheDayFieldRefusesADayItsMonthLacks) {
  struct Case {
    Keys keys;            // up to the day
    std::string refused;  // what row 24 says, or empty when the day is taken
    std::string record;   // then, with the rest of the form: 09:00, audible, note "x"
  } const cases[] = {
      {{"A", "2", "Enter", "30"}, " Day 1-29", ""},
      {{"A", "2", "Enter", "29"}, "", "1988/02/29  09:00 AM  Yes  x"},
      {{"A", "4", "Enter", "31"}, " Day 1-30", ""},
      {{"A", "12", "31"}, "", "1988/12/31  09:00 AM  Yes  x"},
      {{"B", "1989", "2", "Enter", "29"}, " Day 1-28", ""},
      {{"B", "2100", "2", "Enter", "29"}, " Day 1-28", ""},
      {{"B", "2000", "2", "Enter", "29"}, "", "2000/02/29  09:00 AM  Yes  x"},
      {{"B", "1989", "11", "31"}, " Day 1-30", ""},
      {{"Y", "2", "Enter", "30"}, " Day 1-29", ""},
      {{"Y", "2", "Enter", "29"}, "", "198805171000 YRLY 02/29  09:00 AM  Yes  x"},
      {{"Y", "6", "Enter", "31"}, " Day 1-30", ""},
      {{"M", "31"}, "", "198805171000 MONTHLY 31  09:00 AM  Yes  x"},
  };
  const Keys rest = {"9", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"};
  for (const auto& c : cases) {
    const std::string trace = ::testing::PrintToString(c.keys);
    FormRun typed(c.keys);
    EXPECT_EQ(typed.rig.row(24), c.refused) << trace;
    Keys whole = c.keys;
    whole.insert(whole.end(), rest.begin(), rest.end());
    FormRun finished(whole);
    if (c.refused.empty()) {
      EXPECT_EQ(finished.state.appointments.records, (std::vector<std::string>{c.record})) << trace;
    } else {
      // The day starts over: the keys after it fill it and the fields after it, and no
      // record is made.
      EXPECT_TRUE(finished.state.appointments.records.empty()) << trace;
      EXPECT_EQ(typed.rig.text(12, c.keys[0] == "B" ? 31 : 28, 2), "\xDB_") << trace;
    }
  }
}

TEST(AppointmentForms, ARefusedFieldSaysOnRow24WhatItTakes) {
  const std::string weeklyNote =
      " NOTE: \"DOW\" above is the first three letters of the Day Of the Week.";
  struct Case {
    Keys keys;
    std::string row24;
  } const cases[] = {
      {{"A", "13"}, " Month 1-12"},
      {{"A", "0", "Enter"}, " Month 1-12"},
      {{"A", "13", "x"}, ""},
      {{"A", "13", "1"}, ""},
      {{"A", "1", "Enter", "32"}, " Day 1-31"},
      {{"M", "0", "Enter"}, " Day 1-31"},
      {{"D", "24"}, " Hour 0-23"},
      {{"D", "12", "60"}, " Minute 0-59"},
      {{"D", "12", "60", "Backspace"}, ""},
      {{"D", "12", "6"}, ""},
      {{"B", "1986"}, " Year 1987-9999"},
      {{"B", "19a8"}, " Year 1987-9999"},
      {{"B", "1986", "Enter"}, ""},
      {{"W", "Mon"}, " SUN MON TUE WED THU FRI SAT"},
      {{"W", "Mon", "Enter"}, weeklyNote},
      {{"W", "Mon", "m"}, weeklyNote},
      {{"W", "mon", "24"}, " Hour 0-23"},
      {{"W", "mon", "24", "1"}, weeklyNote},
  };
  for (const auto& c : cases) {
    FormRun run(c.keys);
    const std::string trace = ::testing::PrintToString(c.keys);
    EXPECT_EQ(run.rig.row(24), c.row24) << trace;
    if (!c.row24.empty()) {
      EXPECT_EQ(run.rig.screen.cell(24, 2), (Cell{static_cast<uint8_t>(c.row24[1]), kCyan, kRed}))
          << trace;
    }
    EXPECT_EQ(run.rig.row(25).substr(0, 9), " COMMANDS") << trace;
  }

  // The field goes on as it would have: the key that took the line down is its own.
  FormRun month({"A", "13", "6", "Enter", "1", "Enter", "9", "Enter", "0", "Enter", "Enter",
                 "Enter", "x", "Enter"});
  EXPECT_EQ(month.state.appointments.records,
            (std::vector<std::string>{"1988/06/01  09:00 AM  Yes  x"}));
  // Alt-M while the line stands: the form is left with row 24 empty.
  FormRun left({"W", "Mon", "Alt-M"});
  EXPECT_EQ(left.rig.row(24), "");
}

TEST(AppointmentForms, AltMLeavesTheFormAndEscTheReminder) {
  // Alt-M in each field of form B, and in the weekday and the note.
  const std::vector<Keys> leaving = {
      {"B", "19", "Alt-M"},
      {"B", "1990", "1", "Alt-M"},
      {"B", "1990", "1", "Enter", "Alt-M"},
      {"B", "1990", "1", "Enter", "1", "Enter", "7", "Alt-M"},
      {"B", "1990", "1", "Enter", "1", "Enter", "7", "Enter", "1", "Alt-M"},
      {"B", "1990", "1", "Enter", "1", "Enter", "7", "Enter", "1", "Enter", "Alt-M"},
      {"B", "1990", "1", "Enter", "1", "Enter", "7", "Enter", "1", "Enter", "p", "Alt-M"},
      {"B", "1990", "1", "Enter", "1", "Enter", "7", "Enter", "1", "Enter", "p", "y", "abc",
       "Alt-M"},
      {"W", "mo", "Alt-M"},
  };
  for (const auto& keys : leaving) {
    FormRun run(keys);
    EXPECT_EQ(run.ended, Ended::kScriptSpent) << keys.size();
    EXPECT_TRUE(run.state.appointments.records.empty()) << keys.size();
    EXPECT_FALSE(run.rig.exists("K_APT.DAT")) << keys.size();
    // The box is blanked and the selection menu is back.
    EXPECT_EQ(run.rig.text(8, 16, 49), std::string(49, ' ')) << keys.size();
    EXPECT_EQ(run.rig.text(16, 16, 9), std::string(9, ' ')) << keys.size();
    EXPECT_EQ(run.rig.text(6, 25, 14), "  A - For 1988") << keys.size();
    EXPECT_EQ(run.rig.row(24), "") << keys.size();
  }

  FormRun esc({"D", "1", "Enter", "Esc"});
  EXPECT_EQ(esc.ended, Ended::kReturned);
  EXPECT_TRUE(esc.state.appointments.records.empty());

  // Nothing of a form left early reaches the next one.
  FormRun yearlyThenA({"Y", "5", "Enter", "17", "Alt-M", "A", "6", "Enter", "1", "Enter", "9",
                       "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"});
  EXPECT_EQ(yearlyThenA.state.appointments.records,
            (std::vector<std::string>{"1988/06/01  09:00 AM  Yes  x"}));
  FormRun weeklyThenD(
      {"W", "MO", "Alt-M", "D", "9", "Enter", "0", "Enter", "Enter", "Enter", "x", "Enter"});
  EXPECT_EQ(weeklyThenD.state.appointments.records,
            (std::vector<std::string>{"198805171000 DAILY APPT  09:00 AM  Yes  x"}));
}

}  // namespace
}  // namespace orbloft
