#include "reminder/first_alert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reminder/calendar.h"
#include "reminder/due_tests.h"
#include "reminder/icalendar_import.h"

namespace orbloft {
namespace {

// The first minute at which a reminder that checks every minute from `from` announces the
// record, up to `days` days later; empty when it never does.
std::string firstAnnouncement(const std::string& record, const std::string& from, int days) {
  long day = dayNumber(std::stol(from.substr(0, 4)), std::stoi(from.substr(4, 2)),
                       std::stoi(from.substr(6, 2)));
  int minute = std::stoi(from.substr(8, 2)) * 60 + std::stoi(from.substr(10, 2));
  for (long last = day + days; day <= last; ++day, minute = 0) {
    const CivilDate date = dateOfDayNumber(day);
    for (; minute < 24 * 60; ++minute) {
      char now[64];
      std::snprintf(now, sizeof now, "%04ld%02d%02d%02d%02d", date.year, date.month, date.day,
                    minute / 60, minute % 60);
      if (isDue(record, now)) return now;
    }
  }
  return {};
}

// The record an import makes of a series with these lines at `now`.
std::string importedAt(const std::string& now, const std::vector<std::string>& lines) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\n";
  for (const auto& line : lines) text += line + "\r\n";
  text += "SUMMARY:Series\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  CalendarImport read = importCalendar(text, {now, std::nullopt});
  if (read.events.size() != 1 || read.events[0].appointments.size() != 1) {
    ADD_FAILURE() << "no record: " << (read.events.empty() ? read.refused : read.events[0].leftOut);
    return {};
  }
  return appointmentLine(read.events[0].appointments[0]);
}

// A series that begins after the import is never announced before its first occurrence,
// checked minute by minute as the reminder checks: for most, first at that occurrence;
// where the due tests cannot say it (a daily one in the hour 23, a monthly one on a day
// that some months lack), at most a day after it.
TEST(FirstAlert, ASeriesThatBeginsLaterIsNotAnnouncedBeforeItBegins) {
  struct Case {
    const char* what;
    std::string now;
    std::vector<std::string> lines;
    std::string first;  // the first occurrence
    bool exact;
  } const cases[] = {
      {"weekly from 3 March, imported on 6 January",
       "202501061000",
       {"DTSTART:20250303T090000", "RRULE:FREQ=WEEKLY"},
       "202503030900",
       true},
      {"weekly on Sunday at 00:00",
       "202501061000",
       {"DTSTART:20250309T000000", "RRULE:FREQ=WEEKLY"},
       "202503090000",
       true},
      {"daily from a fortnight on",
       "202503011200",
       {"DTSTART:20250317T080000", "RRULE:FREQ=DAILY"},
       "202503170800",
       true},
      {"daily at midnight",
       "202503011200",
       {"DTSTART:20250317T000000", "RRULE:FREQ=DAILY"},
       "202503170000",
       true},
      {"daily from tomorrow at 23:00",
       "202503011200",
       {"DTSTART:20250302T230000", "RRULE:FREQ=DAILY"},
       "202503022300",
       true},
      {"daily at 23:30",
       "202503011200",
       {"DTSTART:20250317T233000", "RRULE:FREQ=DAILY"},
       "202503172330",
       false},
      {"monthly on the 15th from June",
       "202503011200",
       {"DTSTART:20250615T091500", "RRULE:FREQ=MONTHLY"},
       "202506150915",
       true},
      {"monthly on the 28th from next month",
       "202503011200",
       {"DTSTART:20250428T235900", "RRULE:FREQ=MONTHLY"},
       "202504282359",
       true},
      {"monthly on the 31st from May",
       "202503011200",
       {"DTSTART:20250531T120000", "RRULE:FREQ=MONTHLY"},
       "202505311200",
       false},
      {"monthly on the 30th from April",
       "202502101200",
       {"DTSTART:20250430T070000", "RRULE:FREQ=MONTHLY"},
       "202504300700",
       false},
      {"yearly on Christmas Eve",
       "202503011200",
       {"DTSTART:20251224T180000", "RRULE:FREQ=YEARLY"},
       "202512241800",
       true},
      {"yearly on 2 January, from next year",
       "202503011200",
       {"DTSTART:20260102T080000", "RRULE:FREQ=YEARLY"},
       "202601020800",
       true},
  };
  for (const auto& c : cases) {
    const std::string record = importedAt(c.now, c.lines);
    const std::string first = firstAnnouncement(record, c.now, 1900);
    ASSERT_FALSE(first.empty()) << c.what << ": never announced: " << record;
    EXPECT_GE(first, c.first) << c.what << ": announced before it begins: " << record;
    if (c.exact) {
      EXPECT_EQ(first, c.first) << c.what << ": " << record;
    } else {
      // Within a day of its occurrence, at the start of the day after.
      EXPECT_LE(first.substr(0, 8), firstAnnouncement(record, c.first, 2).substr(0, 8))
          << c.what << ": " << record;
    }
  }
}

// A series that has begun is stamped with the moment of the import, as the forms stamp a
// record with the moment it was entered.
TEST(FirstAlert, ASeriesThatHasBegunGetsTheMomentOfTheImport) {
  EXPECT_EQ(
      importedAt("202503011200", {"DTSTART:20250101T080000", "RRULE:FREQ=DAILY"}).substr(0, 12),
      "202503011200");
  EXPECT_EQ(
      importedAt("202503011200", {"DTSTART:20240229T080000", "RRULE:FREQ=YEARLY"}).substr(0, 12),
      "202503011200");
}

// The first due moment, looked up as the reminder would find it.
TEST(FirstAlert, FirstDueMomentFindsWhatAMinuteByMinuteCheckFinds) {
  const std::vector<std::string> records = {
      "202503162359 DAILY APPT  08:00 AM  No   Pills",
      "202503011200 MONTHLY 31  12:00 PM  No   Rent",
      "202503180914 WEEKLY TUE  09:15 AM  No   Team",
      "202412312359 YRLY 01/05  00:00 AM  No   Day",
      "202503172330 DAILY APPT  23:30 PM  No   Late",
  };
  for (const auto& record : records) {
    EXPECT_EQ(firstDueMoment(record, "202503011200", "202604010000"),
              firstAnnouncement(record, "202503011200", 400))
        << record;
  }
}

}  // namespace
}  // namespace orbloft
