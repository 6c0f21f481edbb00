#include "reminder/icalendar_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::monthly;
using test::oneTime;
using test::weekly;
using test::yearly;

// The event of each kind: its start the first occurrence on or after the stamp's day, its
// rule, its alarm.
TEST(ExportCalendar, EachKindIsAnEventWithItsRuleAndAlarm) {
  struct Case {
    const char* what;
    std::string record;
    std::vector<std::string> lines;  // lines the event holds
  };
  const std::vector<Case> cases = {
      {"one-time, audible",
       oneTime("1988/05/17", "14:30", "Dentist"),
       {"DTSTART:19880517T143000", "SUMMARY:Dentist", "ACTION:AUDIO", "TRIGGER:PT0S"}},
      {"daily, silent",
       daily("202503171200", "08:00", "Pills", "No "),
       {"DTSTART:20250317T080000", "RRULE:FREQ=DAILY", "SUMMARY:Pills", "ACTION:DISPLAY",
        "DESCRIPTION:Pills", "TRIGGER:PT0S"}},
      {"weekly: the next Monday after a Wednesday",
       weekly("202503191200", "MON", "09:15"),
       {"DTSTART:20250324T091500", "RRULE:FREQ=WEEKLY;BYDAY=MO"}},
      {"weekly: the stamp's own weekday",
       weekly("202503171200", "MON", "09:15"),
       {"DTSTART:20250317T091500"}},
      {"weekly letters in small letters",
       weekly("202503171200", "sun", "09:15"),
       {"DTSTART:20250323T091500", "RRULE:FREQ=WEEKLY;BYDAY=SU"}},
      {"monthly 31st after a stamp in a 30-day month",
       monthly("202504051200", "31", "12:00"),
       {"DTSTART:20250531T120000", "RRULE:FREQ=MONTHLY;BYMONTHDAY=31"}},
      {"monthly: later in the stamp's month",
       monthly("202504051200", "15", "12:00"),
       {"DTSTART:20250415T120000"}},
      {"yearly February 29: the next leap year",
       yearly("202503011200", "02/29", "00:00"),
       {"DTSTART:20280229T000000", "RRULE:FREQ=YEARLY;BYMONTHDAY=29;BYMONTH=2"}},
      {"yearly: later in the stamp's year",
       yearly("202503011200", "12/31", "23:59"),
       {"DTSTART:20251231T235900"}},
  };
  for (const auto& c : cases) {
    CalendarExport calendar = exportCalendar({c.record}, 0);
    EXPECT_TRUE(calendar.leftOut.empty()) << c.what << ": " << calendar.leftOut.front().reason;
    EXPECT_EQ(calendar.events, 1u) << c.what;
    for (const auto& line : c.lines) {
      EXPECT_NE(calendar.text.find("\r\n" + line + "\r\n"), std::string::npos)
          << c.what << ": no " << line << " in\n"
          << calendar.text;
    }
  }
}

// Records that no event holds are left out, each by its line and why.
TEST(ExportCalendar, RecordsThatNoEventHoldsAreLeftOutByLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no kind", "a line of no kind"},
      {"a one-time date that does not exist", oneTime("1988/02/30", "14:30")},
      {"a one-time year before the range", oneTime("1900/02/03", "14:30")},
      {"a time past the day", oneTime("1988/02/03", "24:00")},
      {"a weekday of no name", weekly("202503171200", "Mon", "09:15")},
      {"a monthly day 32", monthly("202503171200", "32", "09:15")},
      {"a yearly day that does not exist", yearly("202503171200", "04/31", "09:15")},
      {"a stamp that is no time stamp", daily("2025031712xx", "09:15").replace(4, 2, "13")},
  };
  std::vector<std::string> records = {daily("202503171200", "09:15")};
  for (const auto& c : cases) records.push_back(c.second);
  CalendarExport calendar = exportCalendar(records, 0);
  EXPECT_EQ(calendar.events, 1u);
  ASSERT_EQ(calendar.leftOut.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(calendar.leftOut[i].line, i + 2) << cases[i].first;
  }
}

// A record's UID stays while its stamp changes; equal records get UIDs of their own.
TEST(ExportCalendar, UidsStayOverExportsAndTellEqualRecordsApart) {
  auto uids = [](const std::vector<std::string>& records) {
    std::vector<std::string> found;
    const std::string text = exportCalendar(records, 0).text;
    for (size_t at = text.find("UID:"); at != std::string::npos; at = text.find("UID:", at + 1)) {
      found.push_back(text.substr(at, text.find("\r\n", at) - at));
    }
    return found;
  };
  const auto first = uids({daily("202503171200", "08:00"), oneTime("1988/05/17", "14:30")});
  const auto later = uids({daily("202506301415", "08:00"), oneTime("1988/05/17", "14:30")});
  EXPECT_EQ(first, later);
  const auto twice = uids({oneTime("1988/05/17", "14:30"), oneTime("1988/05/17", "14:30")});
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_NE(twice[0], twice[1]);
  EXPECT_EQ(twice[0], first[1]);
}

// The lines of the calendar's events, each event's lines as one vector.
std::vector<std::vector<std::string>> eventsOf(const std::string& text) {
  std::vector<std::vector<std::string>> events;
  bool inside = false;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line == "BEGIN:VEVENT") {
      events.emplace_back();
      inside = true;
    } else if (line == "END:VEVENT") {
      inside = false;
    } else if (inside) {
      events.back().push_back(line);
    }
  }
  return events;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every event ends a minute after its start, never past the last second a calendar holds,
// so that readers that take an event without an end for one of no time or of an hour show
// it at its time.
TEST(ExportCalendar, EveryEventEndsAMinuteAfterItsStart) {
  struct Case {
    std::string record;
    std::string end;
  } const cases[] = {
      {oneTime("1988/05/17", "14:30"), "DTEND:19880517T143100"},
      {daily("202503171200", "00:00", "Midnight"), "DTEND:20250317T000100"},
      {weekly("202503171200", "MON", "23:59"), "DTEND:20250318T000000"},
      {yearly("202503011200", "12/31", "23:59"), "DTEND:20260101T000000"},
      {oneTime("9999/12/31", "23:59"), "DTEND:99991231T235959"},
      {oneTime("9999/12/31", "23:58"), "DTEND:99991231T235900"},
  };
  for (const auto& c : cases) {
    const auto events = eventsOf(exportCalendar({c.record}, 0).text);
    ASSERT_EQ(events.size(), 1u) << c.record;
    EXPECT_TRUE(holds(events[0], c.end)) << c.record << ": " << testing::PrintToString(events[0]);
  }
}

// An audible record has a sound and a shown alarm, a silent one a shown alarm only, so
// that readers that mark only shown alarms mark both, and an import tells them apart.
TEST(ExportCalendar, EveryRecordHasAShownAlarmAndAnAudibleOneASoundBesides) {
  const auto events = eventsOf(exportCalendar({oneTime("1988/05/17", "14:30", "Loud"),
                                               oneTime("1988/05/18", "14:30", "Quiet", "No ")},
                                              0)
                                   .text);
  ASSERT_EQ(events.size(), 2u);
  auto count = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  };
  EXPECT_EQ(count(events[0], "ACTION:AUDIO"), 1);
  EXPECT_EQ(count(events[0], "ACTION:DISPLAY"), 1);
  EXPECT_EQ(count(events[0], "DESCRIPTION:Loud"), 1);
  EXPECT_EQ(count(events[1], "ACTION:AUDIO"), 0);
  EXPECT_EQ(count(events[1], "ACTION:DISPLAY"), 1);
}

// A monthly record on the 29th, 30th or 31st is also alerted early in the month after,
// which no rule of a calendar says: the export says so for each such record.
TEST(ExportCalendar, AMonthlyRecordLateInTheMonthSaysWhatItsEventLacks) {
  const CalendarExport calendar = exportCalendar(
      {monthly("202503171200", "28", "09:00"), monthly("202503171200", "29", "09:00"),
       monthly("202503171200", "31", "09:00"), daily("202503171200", "09:00")},
      0);
  EXPECT_EQ(calendar.events, 4u);
  ASSERT_EQ(calendar.saidLess.size(), 2u);
  EXPECT_EQ(calendar.saidLess[0].line, 2u);
  EXPECT_EQ(calendar.saidLess[1].line, 3u);
  EXPECT_NE(calendar.saidLess[0].reason.find("1st of the month after"), std::string::npos);
}

}  // namespace
}  // namespace orbloft
