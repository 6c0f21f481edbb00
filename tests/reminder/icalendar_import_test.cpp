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
  for (const auto& appointment : read.appointments) lines.push_back(appointmentLine(appointment));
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
       oneTime("2025/03/17", "14:30", "Dentist", "Yes")},
      {"a display alarm does not",
       {"DTSTART:20250317T143000", "SUMMARY:Dentist", "BEGIN:VALARM", "ACTION:DISPLAY",
        "DESCRIPTION:x", "TRIGGER:-PT5M", "END:VALARM"},
       oneTime("2025/03/17", "14:30", "Dentist", "No ")},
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
      {"several weekdays",
       {"DTSTART:20250317T090000", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE", "SUMMARY:x"},
       "",
       "several weekdays"},
      {"a weekday not the start's",
       {"DTSTART:20250318T090000", "RRULE:FREQ=WEEKLY;BYDAY=MO", "SUMMARY:x"},
       "",
       "weekday of its start"},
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
       "day of its start"},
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
      {"a year before the records' range",
       {"DTSTART:19860317T090000", "SUMMARY:x"},
       "",
       "year 1986"},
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
    CalendarImport read = importCalendar(calendarOf(c.lines, c.before), kStamp);
    ASSERT_EQ(read.refused, "") << c.what;
    if (c.record.empty()) {
      EXPECT_TRUE(read.appointments.empty()) << c.what << ": " << linesOf(read).front();
      ASSERT_EQ(read.skipped.size(), 1u) << c.what;
      EXPECT_NE(read.skipped[0].reason.find(c.reason), std::string::npos)
          << c.what << ": " << read.skipped[0].reason;
    } else {
      EXPECT_TRUE(read.skipped.empty()) << c.what << ": " << read.skipped.front().reason;
      ASSERT_EQ(read.appointments.size(), 1u) << c.what;
      EXPECT_EQ(linesOf(read)[0], c.record) << c.what;
    }
  }
}

// A message shows the summary of a skipped event without what would act on a terminal.
TEST(ImportCalendar, ASkippedSummaryIsShownWithoutControlCharactersAndCut) {
  CalendarImport read =
      importCalendar(calendarOf({"DTSTART;VALUE=DATE:20250317",
                                 "SUMMARY:\x1B[2Jgone\\nnext" + std::string(80, 'z')}),
                     kStamp);
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_EQ(read.skipped[0].summary, "?[2Jgone?next" + std::string(47, 'z') + "...");
}

// Several calendars in one file are all read.
TEST(ImportCalendar, EveryCalendarOfTheFileIsRead) {
  const std::string one = calendarOf({"DTSTART:20250317T143000", "SUMMARY:One"});
  const std::string two = calendarOf({"DTSTART:20250318T143000", "SUMMARY:Two"});
  CalendarImport read = importCalendar(one + two, kStamp);
  ASSERT_EQ(read.refused, "");
  EXPECT_EQ(linesOf(read),
            (std::vector<std::string>{oneTime("2025/03/17", "14:30", "One", "No "),
                                      oneTime("2025/03/18", "14:30", "Two", "No ")}));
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
          calendarOf({"DTSTART;TZID=" + tzid + ":20250317T090000", "SUMMARY:x"}), kStamp);
      const bool unknown = read.skipped.size() == 1 &&
                           read.skipped[0].reason == "its time zone " + tzid + " is unknown";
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
