/*
 * Checks the two texts made from a stored appointment record: the line shown in the listing and
 * the line written to the journal. Both start from the same fixed-column record, but the listing
 * turns the time into twelve-hour form, while the journal keeps the stored hour and puts the
 * moment of the announcement in front.
 */
#include "shell/appointments/display_line.h"

#include <gtest/gtest.h>

#include "reminder/journal.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::monthly;
using test::oneTime;
using test::weekly;
using test::yearly;

// A PM hour above 12 loses 12, so 19:45 becomes 7:45, and a leading zero turns into a space to
// keep the columns aligned. Midnight stays 0:30 AM. Periodic records lose their 12-digit stamp and
// the space after it; of the 60 characters left, 27 go to the columns before the note, which
// leaves 33 of the 40 n's.
TEST(DisplayLine, TimesInTwelveHourFormAndColumnsInLine) {
  struct Case {
    std::string record;
    std::string shown;
  } const cases[] = {
      {oneTime("1988/05/17", "19:45"), "1988/05/17   7:45 PM  Yes  Dentist"},
      {oneTime("1988/05/17", "12:05"), "1988/05/17  12:05 PM  Yes  Dentist"},
      {oneTime("1988/05/17", "09:00"), "1988/05/17   9:00 AM  Yes  Dentist"},
      {oneTime("1988/05/17", "00:30"), "1988/05/17   0:30 AM  Yes  Dentist"},
      {oneTime("1988/05/17", "22:00"), "1988/05/17  10:00 PM  Yes  Dentist"},
      {oneTime("1988/05/17", "23:59"), "1988/05/17  11:59 PM  Yes  Dentist"},
      {oneTime("1988/05/17", "13:00"), "1988/05/17   1:00 PM  Yes  Dentist"},
      {daily("198805171000", "09:00", "Take pills", "No "),
       "DAILY APPT   9:00 AM  No   Take pills"},
      {weekly("198805171000", "MON", "08:15"), "WEEKLY MON   8:15 AM  Yes  Staff meeting"},
      {monthly("198805171000", "15", "21:30"), "MONTHLY 15   9:30 PM  Yes  Rent"},
      {yearly("198805171000", "05/17", "12:00"), "YRLY 05/17  12:00 PM  Yes  Birthday"},
      // A periodic record shows 60 characters from column 14.
      {daily("198805171000", "09:00", std::string(40, 'n')),
       "DAILY APPT   9:00 AM  Yes  " + std::string(33, 'n')},
      // Written by other means: a PM hour below 12 stays, an "A" mark keeps 24 hours.
      {"1988/05/17  07:00 PM  Yes  Odd", "1988/05/17   7:00 PM  Yes  Odd"},
      {"1988/05/17  19:00 AM  Yes  Odd", "1988/05/17  19:00 AM  Yes  Odd"},
      {"1988/05/17  1", "1988/05/17  1"},
      {"", ""},
      {"198805171000 D", "D"},
      // A line of no kind, written by hand, shows from its 14th character of any script.
      {"Größe Größe Größe Größe", "röße Größe"},
      {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", "ÄÄ"},
  };
  for (const auto& c : cases) EXPECT_EQ(displayLine(c.record), c.shown) << c.record;
}

// The journal leaves out the audible column and cuts the note: 31 characters of prefix, 22 of date
// and time and 26 of note make 79.
TEST(Journal, LinesOfAnnouncements) {
  struct Case {
    std::string record;
    // Year, month, day, hour and minute in twelve digits. It supplies the front of the line, so a
    // 09:05 appointment announced at 09:07 shows both times.
    const char* now;
    std::string line;
  } const cases[] = {
      {daily("198805171000", "14:30"), "198805171430",
       "Appt trig  5-17-1988 14:30 --> DAILY APPT  14:30 PM  Take pills"},
      {oneTime("1988/05/07", "09:05"), "198805070905",
       "Appt trig  5-07-1988 09:05 --> 1988/05/07  09:05 AM  Dentist"},
      {oneTime("1988/11/02", "09:05", std::string(30, 'x')), "198811020907",
       "Appt trig 11-02-1988 09:07 --> 1988/11/02  09:05 AM  " + std::string(26, 'x')},
      {yearly("198705171200", "05/17", "12:00"), "198805171200",
       "Appt trig  5-17-1988 12:00 --> YRLY 05/17  12:00 PM  Birthday"},
  };
  for (const auto& c : cases) EXPECT_EQ(journalLine(c.record, c.now), c.line) << c.record;
}

}  // namespace
}  // namespace orbloft
