/*
 * Checks isDue, which decides from a record's text and a given minute whether the appointment is
 * to be announced; no clock or file takes part. Recurring records carry a stamp in their first
 * twelve columns, the minute they were entered or last announced, and their rules turn on how it
 * lies against the scheduled time. Tables of cases take each kind of record across its limits, and
 * one shared loop runs them.
 */
#include "reminder/due_tests.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::monthly;
using test::oneTime;
using test::weekly;
using test::yearly;

struct Case {
  // Printed on failure with the minute and the record, because one loop serves all the tables and
  // its place in the source would not tell which case broke.
  const char* what;
  std::string record;
  const char* now;
  bool due;
};

void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(isDue(c.record, c.now), c.due) << c.what << " at " << c.now << ": " << c.record;
  }
}

TEST(DueTests, OneTime) {
  // A one-time record has no stamp and no limit on lateness. Date and time compare together as a
  // number, so 1988/06/31 09:00 reads as 198806310900, below 198807010000, and is due although no
  // such day exists. A date of zeros is the exception: it is below any minute here, yet not due.
  const std::string dentist = oneTime("1988/05/17", "14:30");
  check({
      {"a minute early", dentist, "198805171429", false},
      {"on time", dentist, "198805171430", true},
      {"however late", dentist, "199001010000", true},
      {"a day early, later in the day", dentist, "198805161500", false},
      {"dated 0", oneTime("0000/00/00", "00:00"), "198805171430", false},
      {"day 31 in a 30-day month, as a number", oneTime("1988/06/31", "09:00"), "198807010000",
       true},
      {"not digits", oneTime("1988/O5/17", "14:30"), "198805171430", false},
      {"cut short in its time", "1988/05/17  14:", "198805171430", false},
  });
}

TEST(DueTests, Daily) {
  // A stamp later than the day's time closes that day. On the next day the record has one hour:
  // 12:30 is due up to 13:29, and 13:30 is too late. The hour may cross midnight, so 23:30 runs on
  // to 00:29, and since the date has changed by then, an announcement at 23:30 does not prevent
  // another at 00:00. An unreadable stamp does not hold a record back, but an unreadable time
  // does.
  check({
      {"12:30 entered at 10:00: not before its time", daily("198805171000", "12:30"),
       "198805171229", false},
      {"12:30 entered at 10:00: due that day", daily("198805171000", "12:30"), "198805171230",
       true},
      {"12:30 entered at 14:00: not that day", daily("198805171400", "12:30"), "198805172359",
       false},
      {"12:30 entered at 14:00: due the next day", daily("198805171400", "12:30"), "198805181230",
       true},
      {"12:30 entered at 14:00: up to an hour late", daily("198805171400", "12:30"), "198805181329",
       true},
      {"12:30 entered at 14:00: first idle at 13:30 skips the day", daily("198805171400", "12:30"),
       "198805181330", false},
      {"12:30 announced: not again that day", daily("198805181230", "12:30"), "198805181231",
       false},
      {"23:30 at its time", daily("198805171000", "23:30"), "198805172330", true},
      {"23:30 announced at 23:30: again at 00:00", daily("198805172330", "23:30"), "198805180000",
       true},
      {"23:30 announced at 23:30: again up to 00:29", daily("198805172330", "23:30"),
       "198805180029", true},
      {"23:30 announced at 23:30: not at 00:30", daily("198805172330", "23:30"), "198805180030",
       false},
      {"23:30 announced at 00:10: due at 23:30", daily("198805180010", "23:30"), "198805182330",
       true},
      // An appointment at 00:00 is announced on a new day within its hour.
      {"00:00 entered in the day: not that day", daily("198805171000", "00:00"), "198805172359",
       false},
      {"00:00 on the next day", daily("198805171000", "00:00"), "198805180000", true},
      {"00:00 up to an hour late", daily("198805171000", "00:00"), "198805180059", true},
      {"00:00 first idle at 01:00 skips the day", daily("198805171000", "00:00"), "198805180100",
       false},
      {"00:00 announced: not again that day", daily("198805180000", "00:00"), "198805180001",
       false},
      {"a time that is not digits", daily("198805171000", "1a:30"), "198805181230", false},
      {"a stamp that is not digits counts as long ago", daily("????????????", "12:30"),
       "198805181230", true},
  });
}

// Day 31 comes up on the 1st of the next month whether the month before had 30 days or 31, even if
// it was announced on the 31st itself. With a time of 12:00 it then stays due until 11:59 of the
// 2nd.
TEST(DueTests, Monthly) {
  // Entered on 31 May after 12:00; June has 30 days.
  const std::string afterThirtyDays = monthly("198805311300", "31", "12:00");
  // Announced on 31 July at 12:00.
  const std::string afterThirtyOne = monthly("198807311200", "31", "12:00");
  // The stamp is past 15 April, so the next turn is 15 May at 09:00. It is still due 71 hours 59
  // minutes late, at 08:59 on the 18th, but no longer 95 hours late, at 08:00 on the 19th.
  const std::string fifteenth = monthly("198804200000", "15", "09:00");
  check({
      {"day 31 not in a 30-day month", afterThirtyDays, "198806302359", false},
      {"day 31 after a 30-day month: from the 1st", afterThirtyDays, "198807010000", true},
      {"day 31 after a 30-day month: until 11:59 of the 2nd", afterThirtyDays, "198807021159",
       true},
      {"day 31 after a 30-day month: not from 12:00 of the 2nd", afterThirtyDays, "198807021200",
       false},
      {"day 31 after firing on the 31st: from the 1st", afterThirtyOne, "198808010000", true},
      {"day 31 after firing on the 31st: until 11:59 of the 2nd", afterThirtyOne, "198808021159",
       true},
      {"day 31 after firing on the 31st: not from 12:00 of the 2nd", afterThirtyOne, "198808021200",
       false},
      {"day 31 after firing on the 31st: not the rest of the month", afterThirtyOne, "198808151200",
       false},
      {"day 15: at its time", fifteenth, "198805150900", true},
      {"day 15: three days late", fifteenth, "198805180859", true},
      {"day 15: first idle on the 19th skips the month", fifteenth, "198805190800", false},
      {"day 15: announced, not again that month", monthly("198805150900", "15", "09:00"),
       "198805201200", false},
      {"day 15: announced, due the next month", monthly("198805150900", "15", "09:00"),
       "198806150900", true},
  });
}

TEST(DueTests, Yearly) {
  // Last year's stamp leaves this year's turn open for eight days, from 17 May 12:00 up to but not
  // including 25 May 12:00. A stamp from this year's turn closes it until the same date next year.
  const std::string birthday = yearly("198705171200", "05/17", "12:00");
  check({
      {"not before its time", birthday, "198805171159", false},
      {"at its time", birthday, "198805171200", true},
      {"until May 25 11:59", birthday, "198805251159", true},
      {"not from May 25 12:00", birthday, "198805251200", false},
      {"first checked later that year: skipped", birthday, "198806010000", false},
      {"announced: not again that year", yearly("198805171200", "05/17", "12:00"), "198812310000",
       false},
      {"announced: due the next year", yearly("198805171200", "05/17", "12:00"), "198905171200",
       true},
      {"a month that is not digits", yearly("198705171200", "o5/17", "12:00"), "198805171200",
       false},
  });
}

// The turn is the first matching weekday and time after the stamp: Monday 07:00 leaves that day's
// 08:15 open, Monday 09:00 moves on a week. Unlike a daily record it can wait for days, so one
// missed on Monday the 23rd is still due on Thursday the 26th. Announcing it late does not shift
// the schedule; the next turn is Monday the 30th.
TEST(DueTests, Weekly) {
  // 1988-05-16 is a Monday, 05-18 a Wednesday, 05-26 a Thursday.
  check({
      {"entered Monday 07:00: not before 08:15", weekly("198805160700", "MON", "08:15"),
       "198805160814", false},
      {"entered Monday 07:00: due that Monday", weekly("198805160700", "MON", "08:15"),
       "198805160815", true},
      {"entered Monday 09:00: not that Monday", weekly("198805160900", "MON", "08:15"),
       "198805162359", false},
      {"entered Monday 09:00: not before the next", weekly("198805160900", "MON", "08:15"),
       "198805230814", false},
      {"entered Monday 09:00: due the next Monday", weekly("198805160900", "MON", "08:15"),
       "198805230815", true},
      {"entered Wednesday: due the next Monday", weekly("198805180000", "MON", "08:15"),
       "198805230815", true},
      {"entered Wednesday, off Sunday to Thursday: due Thursday",
       weekly("198805180000", "MON", "08:15"), "198805260900", true},
      {"announced Thursday: not on Sunday", weekly("198805260900", "MON", "08:15"), "198805292359",
       false},
      {"announced Thursday: due the following Monday", weekly("198805260900", "MON", "08:15"),
       "198805300815", true},
      {"small letters", weekly("198805180000", "mon", "08:15"), "198805230815", true},
      {"mixed case is no weekday", weekly("198805180000", "Mon", "08:15"), "198805230815", false},
      {"unknown letters", weekly("198805180000", "XYZ", "08:15"), "199001010000", false},
      // Monday 29 February 1988, then Tuesday 1 March.
      {"across the leap day", weekly("198802290800", "TUE", "09:00"), "198803010900", true},
      {"across the leap day, early", weekly("198802290800", "TUE", "09:00"), "198803010859", false},
      // Sunday 31 December 2023, then Monday 1 January 2024.
      {"across the new year", weekly("202312310000", "MON", "08:15"), "202401010815", true},
      {"across the new year, early", weekly("202312310000", "MON", "08:15"), "202401010814", false},
  });
}

// Dates to the last the forms take, and across the end of a nanosecond count (Friday
// 2262-04-11 23:47:16 UTC), compare as any others.
TEST(DueTests, EveryYearTheFormsTake) {
  // In signed 64-bit nanoseconds since 1970, 23:00 on 11 April 2262 still fits but 00:30 the next
  // day does not, and a wrapped value would make the later minute look earlier. The 2262 cases
  // have their stamp and their turn on either side of that point.
  check({
      {"the last minute, a minute early", oneTime("9999/12/31", "23:59"), "999912312358", false},
      {"the last minute, on time", oneTime("9999/12/31", "23:59"), "999912312359", true},
      // Monday 27 December 9999.
      {"a Monday of 9999", weekly("999912270700", "MON", "08:15"), "999912270815", true},
      {"a Monday of 9999, early", weekly("999912270700", "MON", "08:15"), "999912270814", false},
      {"Friday to Saturday in 2262", weekly("226204112300", "SAT", "00:30"), "226204120030", true},
      {"Friday to Saturday in 2262, early", weekly("226204112300", "SAT", "00:30"), "226204120029",
       false},
      {"daily across 2262-04-11", daily("226204112300", "00:30"), "226204120030", true},
  });
}

TEST(DueTests, BadRecordsAreNeverDue) {
  // Malformed text has to give a plain false. The last record has a slash in its fifth column, as
  // a one-time date does, among bytes that can be negative as plain char and so must not reach
  // functions like isdigit unconverted.
  check({
      {"empty", "", "198805171430", false},
      {"short", "1988", "198805171430", false},
      {"unknown kind", "198805171000 XMAS APPT   12:30 PM  Yes  Tree", "198812251230", false},
      {"kind letter but nothing after it", "198805171000 D", "198805181230", false},
      {"blanks for the time", daily("198805171000", "  :  "), "198805181230", false},
      {"bytes above 127", "\xff\xfe\xfd\xfc/\x80", "198805171430", false},
  });
}

}  // namespace
}  // namespace orbloft
