#include "reminder/icalendar_import.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::monthly;
using test::oneTime;
using test::weekly;
using test::yearly;

constexpr const char* kStamp = "202501011000";
const ImportRules kRules{kStamp, std::nullopt};

// A record without its last-alert stamp.
std::string stampAside(const std::string& record) {
  return kindOf(record) == AppointmentKind::kOneTime ? record : record.substr(12);
}

// The local clock of a test: set for the test's run, given back after it.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~LocalZone() {
    if (was_.empty()) {
      ::unsetenv("TZ");
    } else {
      ::setenv("TZ", was_.c_str(), 1);
    }
    ::tzset();
  }

 private:
  std::string was_;
};

// The record lines of what an import read.
std::vector<std::string> linesOf(const CalendarImport& read) {
  std::vector<std::string> lines;
  for (const auto& appointment : read.appointments()) lines.push_back(appointmentLine(appointment));
  return lines;
}

// A periodic record with "No " for its audible flag.
std::string silent(std::string record) {
  return record.replace(35, 3, "No ");
}

// A calendar of one event of these lines (CR LF added).
std::string calendarOf(const std::vector<std::string>& eventLines,
                       const std::vector<std::string>& before = {}) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  for (const auto& line : before) text += line + "\r\n";
  text += "BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20250101T000000Z\r\n";
  for (const auto& line : eventLines) text += line + "\r\n";
  return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

struct EventCase {
  const char* what;
  std::vector<std::string> lines;
  std::string record;       // the record made, or empty when the event is skipped
  std::string reason = "";  // a part of the reason for the skip
  std::vector<std::string> before = {};
};

// Events of every shape a record holds, and of shapes it does not, read with the local
// clock in Berlin.
TEST(ImportCalendar, EventsBecomeTheRecordsThatHoldThemOrAreSkippedSayingWhy) {
  LocalZone berlin("Europe/Berlin");
  const std::vector<std::string> fixedZone = {
      "BEGIN:VTIMEZONE",    "TZID:Plus Three",  "BEGIN:STANDARD", "DTSTART:19700101T000000",
      "TZOFFSETFROM:+0300", "TZOFFSETTO:+0300", "END:STANDARD",   "END:VTIMEZONE"};
  const std::vector<EventCase> cases = {
      {"one-time, floating",
       {"DTSTART:20250317T143000", "SUMMARY:Dentist"},
       oneTime("2025/03/17", "14:30", "Dentist", "No ")},
      {"an audible alarm makes it audible",
       {"DTSTART:20250317T143000", "SUMMARY:Dentist", "BEGIN:VALARM", "ACTION:AUDIO",
        "TRIGGER:-PT5M", "END:VALARM"},
       oneTime("2025/03/17", "14:25", "Dentist (starts 14:30)", "Yes")},
      {"a display alarm does not",
       {"DTSTART:20250317T143000", "SUMMARY:Dentist", "BEGIN:VALARM", "ACTION:DISPLAY",
        "DESCRIPTION:x", "TRIGGER:-PT5M", "END:VALARM"},
       oneTime("2025/03/17", "14:25", "Dentist (starts 14:30)", "No ")},
      {"an alarm libical cannot read, as calcurse writes it, is no sound",
       {"DTSTART:20250317T143000", "SUMMARY:Dentist", "BEGIN:VALARM", "TRIGGER:-P300S",
        "ACTION:DISPLAY", "END:VALARM"},
       oneTime("2025/03/17", "14:30", "Dentist", "No ")},
      {"seconds are passed over",
       {"DTSTART:20250317T143059", "SUMMARY:Dentist"},
       oneTime("2025/03/17", "14:30", "Dentist", "No ")},
      {"in UTC: the local time of that moment",
       {"DTSTART:20250317T090000Z", "SUMMARY:Call"},
       oneTime("2025/03/17", "10:00", "Call", "No ")},
      {"in a zone of the system",
       {"DTSTART;TZID=America/New_York:20250317T090000", "SUMMARY:Call"},
       oneTime("2025/03/17", "14:00", "Call", "No ")},
      {"in a zone of the file",
       {"DTSTART;TZID=Plus Three:20250317T090000", "SUMMARY:Call"},
       oneTime("2025/03/17", "07:00", "Call", "No "),
       "",
       fixedZone},
      {"daily",
       {"DTSTART:20250317T000000", "RRULE:FREQ=DAILY", "SUMMARY:Pills"},
       daily(kStamp, "00:00", "Pills", "No ")},
      {"interval 1 said",
       {"DTSTART:20250317T235900", "RRULE:FREQ=DAILY;INTERVAL=1", "SUMMARY:P"},
       daily(kStamp, "23:59", "P", "No ")},
      {"weekly on the start's weekday",
       {"DTSTART:20250317T091500", "RRULE:FREQ=WEEKLY;BYDAY=MO", "SUMMARY:Team"},
       silent(weekly(kStamp, "MON", "09:15", "Team"))},
      {"weekly without BYDAY: the start's weekday",
       {"DTSTART:20250322T091500", "RRULE:FREQ=WEEKLY", "SUMMARY:Team"},
       silent(weekly(kStamp, "SAT", "09:15", "Team"))},
      {"weekly in a zone whose day is another here",
       {"DTSTART;TZID=America/Los_Angeles:20250317T200000", "RRULE:FREQ=WEEKLY;BYDAY=MO",
        "SUMMARY:Late"},
       silent(weekly(kStamp, "TUE", "04:00", "Late"))},
      {"monthly on the 31st",
       {"DTSTART:20250131T120000", "RRULE:FREQ=MONTHLY;BYMONTHDAY=31", "SUMMARY:Rent"},
       silent(monthly(kStamp, "31", "12:00", "Rent"))},
      {"monthly without BYMONTHDAY",
       {"DTSTART:20250105T120000", "RRULE:FREQ=MONTHLY", "SUMMARY:R"},
       silent(monthly(kStamp, "05", "12:00", "R"))},
      {"yearly on February 29",
       {"DTSTART:20240229T080000", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "SUMMARY:Leap"},
       silent(yearly(kStamp, "02/29", "08:00", "Leap"))},
      {"yearly without BY parts",
       {"DTSTART:20241231T235900", "RRULE:FREQ=YEARLY", "SUMMARY:Eve"},
       silent(yearly(kStamp, "12/31", "23:59", "Eve"))},
      {"a note cut to the one-time width of 41",
       {"DTSTART:20250317T143000", "SUMMARY:" + std::string(50, 'x')},
       oneTime("2025/03/17", "14:30", std::string(41, 'x'), "No ")},
      {"a note cut to the yearly width of 32",
       {"DTSTART:20241231T235900", "RRULE:FREQ=YEARLY", "SUMMARY:" + std::string(40, 'y')},
       silent(yearly(kStamp, "12/31", "23:59", std::string(32, 'y')))},
      {"a note cut to the daily width of 31",
       {"DTSTART:20250317T000000", "RRULE:FREQ=DAILY", "SUMMARY:" + std::string(40, 'd')},
       daily(kStamp, "00:00", std::string(31, 'd'), "No ")},
      {"escapes undone, every character kept, a byte that is no UTF-8 as ?",
       {"DTSTART:20250317T143000",
        "SUMMARY:a\\, b\\; c\\\\ \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xC3\xB1 \xE4\xB8\xAD "
        "\xE2\x99\xAA\xE2\x97\x99\xE2\x86\x92\xE2\x98\xBA \xFF"},
       oneTime("2025/03/17", "14:30",
               "a, b; c\\ \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xC3\xB1 \xE4\xB8\xAD "
               "\xE2\x99\xAA\xE2\x97\x99\xE2\x86\x92\xE2\x98\xBA ?",
               "No ")},
      {"all day", {"DTSTART;VALUE=DATE:20250317", "SUMMARY:Holiday"}, "", "all day"},
      {"every second week",
       {"DTSTART:20250317T090000", "RRULE:FREQ=WEEKLY;INTERVAL=2", "SUMMARY:x"},
       "",
       "interval"},
      {"a count",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY;COUNT=3", "SUMMARY:x"},
       "",
       "COUNT"},
      {"an end",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY;UNTIL=20250401T000000", "SUMMARY:x"},
       "",
       "UNTIL"},
      {"weekly on a weekday not the start's: the weekdays of the rule",
       {"DTSTART:20250318T090000", "RRULE:FREQ=WEEKLY;BYDAY=MO", "SUMMARY:x"},
       silent(weekly(kStamp, "MON", "09:00", "x"))},
      {"daily on some weekdays",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY;BYDAY=MO,TU", "SUMMARY:x"},
       "",
       "some days only"},
      {"the second Tuesday",
       {"DTSTART:20250311T090000", "RRULE:FREQ=MONTHLY;BYDAY=2TU", "SUMMARY:x"},
       "",
       "weekday of the month"},
      {"the last day of the month",
       {"DTSTART:20250131T090000", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1", "SUMMARY:x"},
       "",
       "from the end of the month"},
      {"hourly",
       {"DTSTART:20250317T090000", "RRULE:FREQ=HOURLY", "SUMMARY:x"},
       "",
       "more often than daily"},
      {"a time of the rule",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY;BYHOUR=9,17", "SUMMARY:x"},
       "",
       "cannot hold"},
      {"exceptions",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY", "EXDATE:20250318T090000", "SUMMARY:x"},
       "",
       "EXDATE"},
      {"extra dates",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY", "RDATE:20250318T100000", "SUMMARY:x"},
       "",
       "RDATE"},
      {"a second rule",
       {"DTSTART:20250317T090000", "RRULE:FREQ=DAILY", "RRULE:FREQ=WEEKLY", "SUMMARY:x"},
       "",
       "second RRULE"},
      {"one occurrence changed",
       {"DTSTART:20250317T090000", "RECURRENCE-ID:20250317T090000", "SUMMARY:x"},
       "",
       "RECURRENCE-ID"},
      {"cancelled", {"DTSTART:20250317T090000", "STATUS:CANCELLED", "SUMMARY:x"}, "", "cancelled"},
      {"a rule libical cannot read",
       {"DTSTART:20250317T090000", "RRULE:FREQ=WEEKLY;BYDAY=XX", "SUMMARY:x"},
       "",
       "cannot be read whole"},
      {"a start libical cannot read",
       {"DTSTART:2025x0317T090000", "SUMMARY:x"},
       "",
       "cannot be read whole"},
      {"no start", {"SUMMARY:x"}, "", "no one start"},
      {"a year before the records' range: over",
       {"DTSTART:19860317T090000", "SUMMARY:x"},
       "",
       "in the past"},
      {"a zone that does not exist",
       {"DTSTART;TZID=Nowhere/Atlantis:20250317T090000", "SUMMARY:x"},
       "",
       "time zone Nowhere/Atlantis is unknown"},
      {"a zone that names a file",
       {"DTSTART;TZID=../../../etc/passwd:20250317T090000", "SUMMARY:x"},
       "",
       "is unknown"},
      {"no summary", {"DTSTART:20250317T090000"}, "", "no summary"},
  };
  for (const auto& c : cases) {
    CalendarImport read = importCalendar(calendarOf(c.lines, c.before), kRules);
    ASSERT_EQ(read.refused, "") << c.what;
    ASSERT_EQ(read.events.size(), 1u) << c.what;
    const CalendarEvent& event = read.events[0];
    if (c.record.empty()) {
      EXPECT_TRUE(event.appointments.empty()) << c.what << ": " << linesOf(read).front();
      EXPECT_NE(event.leftOut.find(c.reason), std::string::npos) << c.what << ": " << event.leftOut;
    } else {
      EXPECT_EQ(event.leftOut, "") << c.what;
      ASSERT_EQ(event.appointments.size(), 1u) << c.what;
      // The stamps of series that begin later have tests of their own.
      EXPECT_EQ(stampAside(linesOf(read)[0]), stampAside(c.record)) << c.what;
    }
  }
}

// A message shows the summary of a skipped event without what would act on a terminal.
TEST(ImportCalendar, ASkippedSummaryIsShownWithoutControlCharactersAndCut) {
  CalendarImport read =
      importCalendar(calendarOf({"DTSTART;VALUE=DATE:20250317",
                                 "SUMMARY:\x1B[2Jgone\\nnext" + std::string(80, 'z')}),
                     kRules);
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].summary, "?[2Jgone?next" + std::string(47, 'z') + "...");
}

// Several calendars in one file are all read.
TEST(ImportCalendar, EveryCalendarOfTheFileIsRead) {
  const std::string one = calendarOf({"DTSTART:20250317T143000", "SUMMARY:One"});
  const std::string two = calendarOf({"DTSTART:20250318T143000", "SUMMARY:Two"});
  CalendarImport read = importCalendar(one + two, kRules);
  ASSERT_EQ(read.refused, "");
  EXPECT_EQ(linesOf(read),
            (std::vector<std::string>{oneTime("2025/03/17", "14:30", "One", "No "),
                                      oneTime("2025/03/18", "14:30", "Two", "No ")}));
}

// What an event gives, by the import's rules: its records' lines (stamps aside), or the
// reason it gives none, and what was said of it.
struct Taken {
  std::vector<std::string> records;
  std::string leftOut;
  std::vector<std::string> cuts;
};
Taken take(const std::vector<std::string>& lines, const ImportRules& rules = kRules) {
  CalendarImport read = importCalendar(calendarOf(lines), rules);
  EXPECT_EQ(read.refused, "");
  Taken taken;
  if (read.events.empty()) return taken;
  for (const auto& appointment : read.events[0].appointments) {
    taken.records.push_back(stampAside(appointmentLine(appointment)));
  }
  taken.leftOut = read.events[0].leftOut;
  taken.cuts = read.events[0].cuts;
  return taken;
}

// What is over when the calendar is imported is left out, saying so: a one-time event that
// has begun, a series whose last occurrence has gone by (by its end date or its count).
// What is still to come is not.
TEST(ImportCalendar, WhatIsOverIsLeftOut) {
  // The import on 17 March 2025 at 12:00.
  const ImportRules midMarch{"202503171200", std::nullopt};
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* leftOut;  // a part of the reason, or empty when it is taken
  } const cases[] = {
      {"a one-time event a minute ago", {"DTSTART:20250317T115900", "SUMMARY:x"}, "in the past"},
      {"a one-time event years ago",
       {"DTSTART:20200101T090000", "SUMMARY:x"},
       "it began 2020/01/01 09:00"},
      {"a one-time event now", {"DTSTART:20250317T120000", "SUMMARY:x"}, ""},
      {"an end before now",
       {"DTSTART:20250101T090000", "RRULE:FREQ=DAILY;UNTIL=20250310T090000", "SUMMARY:x"},
       "it ended 2025/03/10 09:00"},
      {"a count spent",
       {"DTSTART:20250101T090000", "RRULE:FREQ=WEEKLY;COUNT=3", "SUMMARY:x"},
       "its last occurrence was 2025/01/15 09:00"},
      {"a count spent in UTC",
       {"DTSTART:20250101T090000Z", "RRULE:FREQ=DAILY;COUNT=2", "SUMMARY:x"},
       "in the past"},
      {"a count with more to come",
       {"DTSTART:20250310T090000", "RRULE:FREQ=DAILY;COUNT=30", "SUMMARY:x"},
       "COUNT"},
      {"a series without an end begun long ago",
       {"DTSTART:19990101T090000", "RRULE:FREQ=DAILY", "SUMMARY:x"},
       ""},
  };
  LocalZone berlin("Europe/Berlin");
  for (const auto& c : cases) {
    const Taken taken = take(c.lines, midMarch);
    if (std::string(c.leftOut).empty()) {
      EXPECT_EQ(taken.leftOut, "") << c.what;
      EXPECT_EQ(taken.records.size(), 1u) << c.what;
    } else {
      EXPECT_TRUE(taken.records.empty()) << c.what;
      EXPECT_NE(taken.leftOut.find(c.leftOut), std::string::npos)
          << c.what << ": " << taken.leftOut;
    }
  }
}

// The alert comes when the calendar's earliest alarm rings, the alarm from the start or
// from the end, or at a moment of its own; the note then says when the event begins where
// there is room. A sound in any alarm makes the record audible.
TEST(ImportCalendar, TheAlertComesWhenTheAlarmRings) {
  LocalZone berlin("Europe/Berlin");
  auto alarm = [](const std::string& trigger, const std::string& action = "DISPLAY") {
    return std::vector<std::string>{"BEGIN:VALARM", "ACTION:" + action, "DESCRIPTION:x", trigger,
                                    "END:VALARM"};
  };
  auto event = [](std::vector<std::string> lines,
                  const std::vector<std::vector<std::string>>& alarms) {
    for (const auto& a : alarms) lines.insert(lines.end(), a.begin(), a.end());
    return lines;
  };
  const std::vector<std::string> dentist = {"DTSTART:20250317T143000", "DTEND:20250317T153000",
                                            "SUMMARY:Dentist"};
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string record;
  };
  const std::vector<Case> cases = {
      {"15 minutes before", event(dentist, {alarm("TRIGGER:-PT15M")}),
       oneTime("2025/03/17", "14:15", "Dentist (starts 14:30)", "No ")},
      {"from the end", event(dentist, {alarm("TRIGGER;RELATED=END:-PT75M")}),
       oneTime("2025/03/17", "14:15", "Dentist (starts 14:30)", "No ")},
      {"at a moment of its own, in UTC",
       event(dentist, {alarm("TRIGGER;VALUE=DATE-TIME:20250317T120000Z")}),
       oneTime("2025/03/17", "13:00", "Dentist (starts 14:30)", "No ")},
      {"the earliest of several, a sound in one",
       event(dentist, {alarm("TRIGGER:-PT5M", "AUDIO"), alarm("TRIGGER:-P1D")}),
       oneTime("2025/03/16", "14:30", "Dentist (starts 14:30)", "Yes")},
      {"at the start", event(dentist, {alarm("TRIGGER:PT0S", "AUDIO")}),
       oneTime("2025/03/17", "14:30", "Dentist", "Yes")},
      {"no room for when it begins",
       event({"DTSTART:20250317T143000", "SUMMARY:" + std::string(30, 'n')},
             {alarm("TRIGGER:-PT15M")}),
       oneTime("2025/03/17", "14:15", std::string(30, 'n'), "No ")},
      {"a weekly one on the evening before",
       event({"DTSTART:20250317T001000", "RRULE:FREQ=WEEKLY", "SUMMARY:Early"},
             {alarm("TRIGGER:-PT15M")}),
       silent(weekly(kStamp, "SUN", "23:55", "Early (starts 00:10)")).substr(12)},
      {"a yearly one on New Year's Eve",
       event({"DTSTART:20260101T001000", "RRULE:FREQ=YEARLY", "SUMMARY:Year"},
             {alarm("TRIGGER:-PT15M")}),
       silent(yearly(kStamp, "12/31", "23:55", "Year (starts 00:10)")).substr(12)},
  };
  for (const auto& c : cases) {
    const Taken taken = take(c.lines);
    EXPECT_EQ(taken.leftOut, "") << c.what;
    ASSERT_EQ(taken.records.size(), 1u) << c.what;
    EXPECT_EQ(taken.records[0], c.record) << c.what;
  }
  // A monthly one whose alarm rings in the month before keeps its day, and says so.
  const Taken monthly =
      take(event({"DTSTART:20250401T001000", "RRULE:FREQ=MONTHLY", "SUMMARY:Rent"},
                 {alarm("TRIGGER:-PT15M")}));
  ASSERT_EQ(monthly.records.size(), 1u);
  EXPECT_EQ(monthly.records[0], silent(test::monthly(kStamp, "01", "00:10", "Rent")).substr(12));
  EXPECT_EQ(monthly.cuts,
            (std::vector<std::string>{
                "its alarm rings in the month before; the alert comes at its start"}));
}

// A series on several weekdays is a weekly record for each, and one on several days of the
// month a monthly record for each.
TEST(ImportCalendar, SeveralDaysOfARuleAreARecordEach) {
  const Taken weekdays =
      take({"DTSTART:20250304T090000", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH,TU", "SUMMARY:Gym"});
  EXPECT_EQ(weekdays.records,
            (std::vector<std::string>{silent(weekly(kStamp, "TUE", "09:00", "Gym")).substr(12),
                                      silent(weekly(kStamp, "THU", "09:00", "Gym")).substr(12)}));
  const Taken days =
      take({"DTSTART:20250301T080000", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15", "SUMMARY:Pay"});
  EXPECT_EQ(days.records,
            (std::vector<std::string>{silent(monthly(kStamp, "01", "08:00", "Pay")).substr(12),
                                      silent(monthly(kStamp, "15", "08:00", "Pay")).substr(12)}));
}

// Events that last all day are taken at the time given for them, a yearly one (a birthday)
// as a yearly record; without a time given, they are left out saying how to take them.
TEST(ImportCalendar, AllDayEventsAtTheTimeGiven) {
  const ImportRules atNine{kStamp, 9 * 60};
  const std::vector<std::string> birthday = {"DTSTART;VALUE=DATE:19800317",
                                             "RRULE:FREQ=YEARLY",
                                             "SUMMARY:Birthday",
                                             "BEGIN:VALARM",
                                             "ACTION:AUDIO",
                                             "TRIGGER:-P1D",
                                             "END:VALARM"};
  EXPECT_EQ(take(birthday, atNine).records,
            (std::vector<std::string>{yearly(kStamp, "03/17", "09:00", "Birthday").substr(12)}));
  EXPECT_EQ(take({"DTSTART;VALUE=DATE:20250317", "SUMMARY:Holiday"}, atNine).records,
            (std::vector<std::string>{oneTime("2025/03/17", "09:00", "Holiday", "No ")}));
  const Taken without = take(birthday);
  EXPECT_TRUE(without.records.empty());
  EXPECT_NE(without.leftOut.find("--all-day-at HH:MM"), std::string::npos) << without.leftOut;
}

// What is no event is named as what it is; a note cut to the record's width says so.
TEST(ImportCalendar, WhatIsNoEventIsNamedAndACutNoteSaid) {
  const std::string text =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
      "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Buy milk\r\nEND:VTODO\r\n"
      "BEGIN:VJOURNAL\r\nUID:j\r\nSUMMARY:Diary\r\nEND:VJOURNAL\r\n"
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20250317T090000\r\nRRULE:FREQ=DAILY\r\nSUMMARY:" +
      std::string(40, 'p') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  CalendarImport read = importCalendar(text, kRules);
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[0].summary, "Buy milk");
  EXPECT_EQ(read.events[0].leftOut, "it is a to-do (VTODO), not an event");
  EXPECT_EQ(read.events[1].leftOut, "it is a journal entry (VJOURNAL), not an event");
  EXPECT_EQ(read.events[2].leftOut, "");
  EXPECT_EQ(read.events[2].cuts, (std::vector<std::string>{"its note is cut to 31 characters"}));
}

// A TZID is looked up in the system's zone directory only as a zone name there: one that
// leads out of it (to a FIFO, a directory, any file of the system), or names anything but a
// regular file in it, is a zone unknown, and the import never opens it, so never blocks on
// it. Each import runs in a child that must end within seconds.
TEST(ImportCalendar, AZoneThatIsNoZoneFileIsNeverOpened) {
  test::TempDir place;
  const std::filesystem::path fifo = place.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const std::string up = "../../../..";
  const std::string cases[] = {
      up + fifo.string(),
      fifo.string(),
      up + place.path().string(),
      "../../../etc/passwd",
      "America//New_York",
      "./UTC",
      "Europe/",
  };
  for (const auto& tzid : cases) {
    SCOPED_TRACE(tzid);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CalendarImport read = importCalendar(
          calendarOf({"DTSTART;TZID=" + tzid + ":20250317T090000", "SUMMARY:x"}), kRules);
      const bool unknown = read.events.size() == 1 &&
                           read.events[0].leftOut == "its time zone " + tzid + " is unknown";
      ::_exit(unknown ? 0 : 1);
    }
    int status = 0;
    const bool ended = test::eventually([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                                        std::chrono::seconds(5));
    if (!ended) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(ended) << "the import blocked";
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "not skipped as of an unknown zone";
  }
}

}  // namespace
}  // namespace orbloft
