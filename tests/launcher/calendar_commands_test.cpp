#include "launcher/calendar_commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "reminder/appointment_record.h"
#include "reminder/lock.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::daily;
using test::monthly;
using test::oneTime;
using test::TestRig;
using test::weekly;
using test::yearly;
using Lines = std::vector<std::string>;

// The moment of the imports: before the events of the calendars, which are to come.
constexpr const char* kStamp = "202503011200";
const ImportRules kRules{kStamp, std::nullopt};

// All the messages of a command, one a line, for a failure message.
std::string said(const CommandResult& result) {
  std::string text;
  for (const auto& message : result.messages) text += message + "\n";
  return text;
}

bool saidPart(const CommandResult& result, std::string_view part) {
  for (const auto& message : result.messages) {
    if (message.find(part) != std::string::npos) return true;
  }
  return false;
}

// A record without its last-alert stamp, which says when the user last saw it.
std::string stampAside(const std::string& record) {
  return kindOf(record) == AppointmentKind::kOneTime ? record : record.substr(12);
}

// A calendar of these events, each given by its lines.
std::string calendarOf(const std::vector<Lines>& events) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  for (const auto& event : events)
    text += crlf({"BEGIN:VEVENT"}) + crlf(event) + crlf({"END:VEVENT"});
  return text + "END:VCALENDAR\r\n";
}

Lines oneTimeEvent(std::string_view summary, std::string_view start = "20250317T143000") {
  return {"UID:" + std::string(summary), "DTSTART:" + std::string(start),
          "SUMMARY:" + std::string(summary)};
}

// Records of every kind at the edges of their fields go out and come back the same, but
// for their stamps: 00:00 and 23:59, the 31st and February 29, every weekday, notes of
// the full width with commas, semicolons, backslashes, colons and CP437's box characters.
TEST(CalendarRoundTrip, EveryKindOfRecordComesBackByteForByte) {
  const std::string stamp = "202503171200";
  const Lines records = {
      oneTime("1987/01/01", "00:00", "New year, first; of all", "No "),
      oneTime("1988/05/17", "14:30", "Dentist: bring card \\ form"),
      oneTime("2024/02/29", "12:00", "Leap day \xDA\xC4\xC4\xBF \xB3\xB0\xB1\xB2\xDB \xC0\xC4\xD9"),
      oneTime("9999/12/31", "23:59", std::string(41, '\xCD'), "No "),
      daily(stamp, "00:00", "Midnight, pills; water"),
      daily(stamp, "23:59", std::string(31, 'n'), "No "),
      monthly(stamp, "01", "00:00", "First of the month"),
      monthly(stamp, "29", "07:05", "Rent \xE0\xE1\xE2 \xA4\xF1"),
      monthly(stamp, "31", "23:59", "Last; if it has one"),
      weekly(stamp, "FRI", "17:00", "Friday, late"),
      weekly(stamp, "MON", "08:15", "Monday"),
      weekly(stamp, "SAT", "10:00", "Saturday"),
      weekly(stamp, "SUN", "00:00", "Sunday"),
      weekly(stamp, "THU", "12:00", "Thursday"),
      weekly(stamp, "TUE", "12:01", "Tuesday"),
      weekly(stamp, "WED", "23:59", std::string(31, 'w')),
      yearly(stamp, "01/01", "00:00", std::string(32, 'y')),
      yearly(stamp, "02/29", "09:30", "Leap birthday \xC9\xCD\xBB"),
      yearly(stamp, "12/31", "23:59", "Year's end, then; new"),
  };
  TestRig from;
  from.writeLines("K_APT.DAT", records);
  CommandResult exported = exportAppointments(from.files, "cal.ics", 0);
  ASSERT_EQ(exported.status, 0) << said(exported);
  TestRig to;
  // Imported before the first of them, so that none is over.
  CommandResult imported = importAppointments(to.files, (from.dir.path() / "cal.ics").string(),
                                              ImportRules{"198612311200", {}});
  ASSERT_EQ(imported.status, kImportedAll) << said(imported);
  // A new K_APT.DAT in CP437, the form of new files here: its bytes are those exported.
  auto stored = to.files.read("K_APT.DAT", ReadLimits{}, TextForm::kAsStored);
  ASSERT_TRUE(stored);
  const Lines* back = &stored->lines;
  ASSERT_EQ(back->size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(stampAside((*back)[i]), stampAside(records[i])) << "row " << i;
  }
}

// Export to standard output gives what export to a file writes; records of no kind are
// left out and counted.
TEST(CalendarExport, ToOutputAsToAFileWithWhatIsLeftOutCounted) {
  TestRig rig;
  rig.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30"), "no kind at all"});
  CommandResult out = exportAppointments(rig.files, std::nullopt, 0);
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.messages, (Lines{"line 2 of K_APT.DAT is left out: it is none of the five kinds",
                                 "1 record of K_APT.DAT left out"}));
  CommandResult file = exportAppointments(rig.files, "cal.ics", 0);
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(rig.readBytes("cal.ics"), out.output);
  EXPECT_TRUE(saidPart(file, "1 appointment exported to cal.ics")) << said(file);
  EXPECT_NE(out.output.find("BEGIN:VCALENDAR\r\n"), std::string::npos);
}

// The message names the file as written: without the blanks before its dot (as every name
// the programs write), and under its own name where one of another case was there.
TEST(CalendarExport, TheMessageNamesTheFileAsWritten) {
  TestRig rig;
  rig.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30")});
  std::filesystem::create_directory(rig.dir.path() / "sub");
  rig.writeBytes("sub/OLD.ICS", "");
  struct Case {
    const char* given;
    const char* written;  // the file that is there after
    std::string said;
  } const cases[] = {
      {" lead.ics", "lead.ics", "1 appointment exported to lead.ics"},
      {"sub/ next.ics", "sub/next.ics", "1 appointment exported to sub/next.ics"},
      {"sub/old.ics", "sub/OLD.ICS", "1 appointment exported to sub/OLD.ICS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    CommandResult result = exportAppointments(rig.files, std::string(c.given), 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.messages, Lines{c.said});
    EXPECT_TRUE(rig.exists(c.written));
  }
  EXPECT_FALSE(rig.exists(" lead.ics"));
}

// A K_APT.DAT in UTF-8 gives the same characters out, and an import keeps its form.
TEST(CalendarExport, AListInUtf8GoesOutAndComesInInItsOwnForm) {
  TestRig rig;
  const std::string utf8Note = "Box \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90";  // "Box ┌─┐"
  rig.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30", utf8Note)});
  CommandResult out = exportAppointments(rig.files, std::nullopt, 0);
  EXPECT_NE(out.output.find("SUMMARY:" + utf8Note + "\r\n"), std::string::npos) << out.output;
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("\xC3\xB1"
                                                     "and\xC3\xBA")}));  // "ñandú"
  EXPECT_EQ(importAppointments(rig.files, "cal.ics", kRules).status, kImportedAll);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({oneTime("1988/05/17", "14:30", utf8Note), oneTime("2025/03/17", "14:30",
                                                                    "\xC3\xB1"
                                                                    "and\xC3\xBA",
                                                                    "No ")}));
}

// An export that cannot write its file, or read K_APT.DAT whole, says so and writes nothing.
TEST(CalendarExport, AFailureSaysWhyAndWritesNothing) {
  TestRig rig;
  rig.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30")});
  std::filesystem::create_directory(rig.dir.path() / "cal.ics");
  CommandResult toDirectory = exportAppointments(rig.files, "cal.ics", 0);
  EXPECT_EQ(toDirectory.status, 1);
  EXPECT_TRUE(saidPart(toDirectory, "cannot write cal.ics")) << said(toDirectory);

  for (const char* list : {"k_apt.dat", "./K_APT.DAT"}) {
    CommandResult overList = exportAppointments(rig.files, list, 0);
    EXPECT_EQ(overList.status, 1) << list;
    EXPECT_TRUE(saidPart(overList, "the appointment file itself")) << said(overList);
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf({oneTime("1988/05/17", "14:30")})) << list;
  }

  TestRig large;
  large.writeBytes("K_APT.DAT", std::string(2 * 1024 * 1024, 'x'));
  CommandResult tooLarge = exportAppointments(large.files, "cal.ics", 0);
  EXPECT_EQ(tooLarge.status, 1);
  EXPECT_TRUE(saidPart(tooLarge, "K_APT.DAT is too large")) << said(tooLarge);
  EXPECT_FALSE(large.exists("cal.ics"));
}

// The new records go into their places in the list, as an add from the forms puts them.
TEST(CalendarImport, RecordsAreSortedIntoTheList) {
  TestRig rig;
  const std::string early = oneTime("1988/05/17", "14:30");
  const std::string late = daily("202503171200", "23:00");
  rig.writeLines("K_APT.DAT", {early, late});
  rig.writeBytes(
      "cal.ics",
      calendarOf({oneTimeEvent("Middle", "20250310T100000"),
                  {"UID:d", "DTSTART:20250101T080000", "RRULE:FREQ=DAILY", "SUMMARY:Pills"}}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedAll) << said(result);
  EXPECT_EQ(result.messages, Lines{"2 appointments added to K_APT.DAT"});
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({early, oneTime("2025/03/10", "10:00", "Middle", "No "),
                  daily(kStamp, "08:00", "Pills", "No "), late}));
}

// A list written out of order by other means is sorted whole, as the forms sort it.
TEST(CalendarImport, AListOutOfOrderIsSortedWhole) {
  TestRig rig;
  const std::string a = oneTime("1988/05/17", "14:30");
  const std::string b = oneTime("1989/01/01", "09:00");
  rig.writeLines("K_APT.DAT", {b, a});
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("Last", "20250401T100000")}));
  EXPECT_EQ(importAppointments(rig.files, "cal.ics", kRules).status, kImportedAll);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({a, b, oneTime("2025/04/01", "10:00", "Last", "No ")}));
}

// A record stored already is not added again, whatever its stamp; the same file imported
// twice adds nothing the second time and leaves the file as it is.
TEST(CalendarImport, WhatIsStoredAlreadyIsNotAddedTwice) {
  TestRig rig;
  rig.writeLines("K_APT.DAT", {daily("198805171000", "08:00", "Pills", "No ")});
  rig.writeBytes(
      "cal.ics",
      calendarOf({{"UID:d", "DTSTART:20250101T080000", "RRULE:FREQ=DAILY", "SUMMARY:Pills"},
                  oneTimeEvent("New"),
                  oneTimeEvent("New")}));
  CommandResult first = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(first.status, kImportedAll) << said(first);
  EXPECT_EQ(first.messages,
            (Lines{"2 appointments stored already", "1 appointment added to K_APT.DAT"}));
  const std::string after = rig.readBytes("K_APT.DAT");
  CommandResult second = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(second.status, kImportedAll);
  EXPECT_EQ(second.messages,
            (Lines{"3 appointments stored already", "0 appointments added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), after);
}

// Calendars drop the blanks at the end of a value, so a note's trailing blanks do not go
// out, and the record they came from counts as stored when its export comes back.
TEST(CalendarImport, ANoteWithTrailingBlanksComesBackAsStoredAlready) {
  TestRig rig;
  const std::string record = daily("202503171200", "08:00", "Pills  ");
  rig.writeLines("K_APT.DAT", {record});
  CommandResult exported = exportAppointments(rig.files, "cal.ics", 0);
  EXPECT_NE(rig.readBytes("cal.ics").find("SUMMARY:Pills\r\n"), std::string::npos);
  CommandResult imported = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(imported.status, kImportedAll) << said(imported);
  EXPECT_EQ(imported.messages,
            (Lines{"1 appointment stored already", "0 appointments added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf({record}));
}

// Two records that differ only past CP437 stay two when an unrelated event is imported:
// every line of a UTF-8 K_APT.DAT keeps its characters, and the new one is added in UTF-8.
TEST(CalendarImport, RecordsPastCp437StayAsTheyAre) {
  TestRig rig;
  const Lines stored = {daily("202503171200", "18:00", "Party \xF0\x9F\x8E\x89"),
                        daily("202503171200", "19:00", "Party \xF0\x9F\x8E\x82")};
  rig.writeLines("K_APT.DAT", stored);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("Caf\xC3\xA9 \xD0\xAF")}));
  CommandResult imported = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(imported.status, kImportedAll) << said(imported);
  EXPECT_EQ(
      rig.readBytes("K_APT.DAT"),
      crlf({oneTime("2025/03/17", "14:30", "Caf\xC3\xA9 \xD0\xAF", "No "), stored[0], stored[1]}));
}

// A CP437 K_APT.DAT cannot take an event that CP437 cannot hold: nothing is written in
// place of a character, the import says why, and the events it can hold are added.
TEST(CalendarImport, ACp437FileTakesNothingItCannotHold) {
  TestRig rig;
  const Lines stored = {daily("202503171200", "18:00", "Caf\x82")};
  rig.writeLines("K_APT.DAT", stored);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("\xD0\xAF"), oneTimeEvent("Caf\xC3\xA9")}));
  CommandResult imported = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(imported.status, kImportedPart);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({oneTime("2025/03/17", "14:30", "Caf\x82", "No "), stored[0]}));
  EXPECT_EQ(imported.messages,
            (Lines{"not added \"\xD0\xAF\": K_APT.DAT is in CP437, which has no \xD0\xAF",
                   "1 appointment added to K_APT.DAT"}));
}

// The list takes 90 records: with 89 stored one more is added, the rest are counted.
TEST(CalendarImport, TheNinetiethIsTheLastAdded) {
  TestRig rig;
  Lines stored;
  for (int i = 0; i < 89; ++i)
    stored.push_back(oneTime("1990/01/01", "10:00", "n" + std::to_string(100 + i)));
  rig.writeLines("K_APT.DAT", stored);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("a"), oneTimeEvent("b"), oneTimeEvent("c")}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages,
            (Lines{"not added \"b\": the list is full (90 appointments at most)",
                   "not added \"c\": the list is full (90 appointments at most)",
                   "2 appointments not added: the list is full (90 appointments at most)",
                   "1 appointment added to K_APT.DAT"}));
  auto lines = rig.files.readLines("K_APT.DAT");
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 90u);
  EXPECT_EQ(lines->back(), oneTime("2025/03/17", "14:30", "a", "No "));
}

// Skipped events are said with their summaries and reasons; what can be held is added.
TEST(CalendarImport, SkipsAreSaidAndTheRestIsAdded) {
  TestRig rig;
  rig.writeBytes("cal.ics", calendarOf({{"UID:h", "DTSTART;VALUE=DATE:20250317", "SUMMARY:Holiday"},
                                        oneTimeEvent("Dentist")}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages,
            (Lines{"skipped \"Holiday\": it lasts all day: it has no time of day (orbloft import "
                   "--all-day-at HH:MM takes such events at that time)",
                   "1 appointment added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf({oneTime("2025/03/17", "14:30", "Dentist", "No ")}));
}

// K_APT.DAT not read whole is never rewritten; a failed rewrite leaves the old file.
TEST(CalendarImport, NothingIsWrittenOverAListNotReadWholeOrWhenTheWriteFails) {
  TestRig kept;
  const std::string huge(2 * 1024 * 1024, 'x');
  kept.writeBytes("K_APT.DAT", huge);
  kept.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  CommandResult result = importAppointments(kept.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_TRUE(saidPart(result, "K_APT.DAT is too large; it is kept as it is")) << said(result);
  EXPECT_EQ(kept.readBytes("K_APT.DAT"), huge);

  TestRig failing;
  failing.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30")});
  failing.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  failing.files.injectWriteFaults(
      [](WriteStep step) { return step == WriteStep::kRename ? EIO : 0; });
  CommandResult failed = importAppointments(failing.files, "cal.ics", kRules);
  EXPECT_EQ(failed.status, kImportedPart);
  EXPECT_TRUE(saidPart(failed, "cannot write K_APT.DAT")) << said(failed);
  EXPECT_EQ(failing.readBytes("K_APT.DAT"), crlf({oneTime("1988/05/17", "14:30")}));
}

// The import is one more writer of K_APT.DAT: while another holds the lock it writes
// nothing, and says so.
TEST(CalendarImport, WhileAnotherWriterHoldsTheLockNothingIsWritten) {
  TestRig rig;
  const std::string list = crlf({oneTime("1988/05/17", "14:30")});
  rig.writeBytes("K_APT.DAT", list);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  AppointmentLock other(rig.files);
  ASSERT_TRUE(other.taken());
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages, Lines{std::string(kLockBusy) + "; nothing is imported"});
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), list);

  // A lock file that cannot serve is no lock at all: nothing is written either.
  TestRig noLock;
  noLock.writeBytes("K_APT.DAT", list);
  noLock.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  std::filesystem::create_directory(noLock.dir.path() / "K_APT.LCK");
  result = importAppointments(noLock.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(
      result.messages,
      Lines{"K_APT.LCK cannot be locked: it is a directory; not written; nothing is imported"});
  EXPECT_EQ(noLock.readBytes("K_APT.DAT"), list);
}

// Files at their worst: each is refused or skipped with a clear message, the list as it
// was, no K_APT.DAT made.
TEST(CalendarImport, BadFilesWriteNothingAndSayWhy) {
  const std::string whole = calendarOf({oneTimeEvent("Dentist"), oneTimeEvent("Doctor")});
  struct Case {
    const char* what;
    std::string bytes;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"cut short inside an event", whole.substr(0, whole.size() / 2), kImportRefused,
       "cannot import cal.ics: it is cut short: it does not end with END:VCALENDAR; nothing is "
       "imported"},
      {"cut short after its last event", whole.substr(0, whole.rfind("END:VCALENDAR")),
       kImportRefused, "it is cut short"},
      {"empty", "", kImportRefused, "it is no iCalendar file"},
      {"an appointment file", crlf({oneTime("1988/05/17", "14:30")}), kImportRefused,
       "it is no iCalendar file: it does not begin with BEGIN:VCALENDAR"},
      {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), kImportRefused,
       "it is no text"},
      {"a NUL byte", "BEGIN:VCALENDAR\r\n" + std::string(1, '\0') + "\r\nEND:VCALENDAR\r\n",
       kImportRefused, "it is no text: it holds a NUL byte"},
      {"no calendar between its lines", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VCALENDAR\r\n",
       kImportRefused, "it cannot be read as iCalendar"},
      {"a line of 1 MB",
       "BEGIN:VCALENDAR\r\nX-NOTE:" + std::string(1024 * 1024, 'x') + "\r\nEND:VCALENDAR\r\n",
       kImportRefused, "its line 2 is longer than 65536 bytes"},
      {"a zone that does not exist",
       calendarOf({{"UID:z", "DTSTART;TZID=Nowhere/Atlantis:20250317T090000", "SUMMARY:Call"}}),
       kImportedPart, "skipped \"Call\": its time zone Nowhere/Atlantis is unknown"},
  };
  for (const auto& c : cases) {
    for (bool listThere : {false, true}) {
      TestRig rig;
      const std::string list = crlf({oneTime("1988/05/17", "14:30")});
      if (listThere) rig.writeBytes("K_APT.DAT", list);
      rig.writeBytes("cal.ics", c.bytes);
      CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
      EXPECT_EQ(result.status, c.status) << c.what << "\n" << said(result);
      EXPECT_TRUE(saidPart(result, c.message)) << c.what << "\n" << said(result);
      EXPECT_EQ(rig.exists("K_APT.DAT"), listThere) << c.what;
      if (listThere) {
        EXPECT_EQ(rig.readBytes("K_APT.DAT"), list) << c.what;
      }
    }
  }
}

// A missing file and a file that is not one are refused.
TEST(CalendarImport, AFileThatIsNotThereOrNotAFileIsRefused) {
  TestRig rig;
  CommandResult missing = importAppointments(rig.files, "none.ics", kRules);
  EXPECT_EQ(missing.status, kImportRefused);
  EXPECT_EQ(missing.messages,
            Lines{"cannot import none.ics: there is no such file; nothing is imported"});
  std::filesystem::create_directory(rig.dir.path() / "dir.ics");
  CommandResult directory = importAppointments(rig.files, "dir.ics", kRules);
  EXPECT_EQ(directory.status, kImportRefused);
  EXPECT_TRUE(saidPart(directory, "it cannot be read")) << said(directory);
  EXPECT_FALSE(rig.exists("K_APT.DAT"));
}

// A summary of 1 MB, folded as calendar programs fold it, is a note of the record's width.
TEST(CalendarImport, AHugeFoldedSummaryIsCutToTheNote) {
  std::string summary = "SUMMARY:" + std::string(74 - 8, 's');
  for (int i = 0; i < 1024 * 1024 / 74; ++i) summary += "\r\n " + std::string(73, 's');
  TestRig rig;
  rig.writeBytes("cal.ics", calendarOf({{"UID:x", "DTSTART:20250317T143000", summary}}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart) << said(result);
  EXPECT_EQ(result.messages,
            (Lines{"\"" + std::string(60, 's') + "...\": its note is cut to 41 characters",
                   "1 appointment added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({oneTime("2025/03/17", "14:30", std::string(41, 's'), "No ")}));
}

// Out and back in through a calendar program that writes every alarm back as a shown one
// (calcurse does): each record comes back as stored already, none doubled.
TEST(CalendarImport, ARoundTripThroughACalendarProgramDoublesNothing) {
  TestRig rig;
  const Lines records = {
      oneTime("2025/05/17", "14:30", "Dentist"), oneTime("2025/05/18", "09:00", " Spaced", "No "),
      daily("202503171200", "08:00", "Pills"), weekly("202503171200", "mon", "09:15"),
      daily("202503171200", "07:00", "Sun \x0F")};  // goes out as its glyph, ☼
  rig.writeLines("K_APT.DAT", records);
  ASSERT_EQ(exportAppointments(rig.files, "cal.ics", 0).status, 0);
  // The sound is gone, the shown alarm stays, and the notes lose their blanks.
  std::string text = rig.readBytes("cal.ics");
  for (size_t at; (at = text.find("BEGIN:VALARM\r\nACTION:AUDIO")) != std::string::npos;) {
    text.erase(at, text.find("END:VALARM\r\n", at) + 12 - at);
  }
  for (size_t at; (at = text.find("SUMMARY: ")) != std::string::npos;) text.erase(at + 8, 1);
  ASSERT_EQ(text.find("ACTION:AUDIO"), std::string::npos);
  rig.writeBytes("back.ics", text);
  CommandResult back = importAppointments(rig.files, "back.ics", kRules);
  EXPECT_EQ(back.status, kImportedAll) << said(back);
  EXPECT_EQ(back.messages,
            (Lines{"5 appointments stored already", "0 appointments added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf(records));
}

// Whatever is left out or cut makes the status 1; so does a component that is no event.
TEST(CalendarImport, AnythingLeftOutOrCutMakesTheStatusOne) {
  struct Case {
    const char* what;
    Lines event;  // empty: a to-do instead
    int status;
  };
  const std::vector<Case> cases = {
      {"all taken", oneTimeEvent("Dentist"), kImportedAll},
      {"a note cut",
       {"UID:c", "DTSTART:20250317T143000", "SUMMARY:" + std::string(50, 'c')},
       kImportedPart},
      {"over", oneTimeEvent("Old", "20240101T100000"), kImportedPart},
      {"a to-do", {}, kImportedPart},
  };
  for (const auto& c : cases) {
    TestRig rig;
    std::string text = c.event.empty()
                           ? "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:t\r\n"
                             "SUMMARY:Milk\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"
                           : calendarOf({c.event});
    rig.writeBytes("cal.ics", text);
    CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
    EXPECT_EQ(result.status, c.status) << c.what << "\n" << said(result);
  }
  TestRig todo;
  todo.writeBytes("cal.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:t\r\nSUMMARY:Milk\r\n"
                  "END:VTODO\r\nBEGIN:VJOURNAL\r\nUID:j\r\nSUMMARY:Diary\r\nEND:VJOURNAL\r\n"
                  "END:VCALENDAR\r\n");
  EXPECT_EQ(importAppointments(todo.files, "cal.ics", kRules).messages,
            (Lines{"skipped \"Milk\": it is a to-do (VTODO), not an event",
                   "skipped \"Diary\": it is a journal entry (VJOURNAL), not an event",
                   "0 appointments added to K_APT.DAT"}));
}

// An event imported before and changed since, known by its UID, replaces its records;
// one removed from the calendar is not touched by a plain import; one cancelled goes.
TEST(CalendarImport, AChangedEventReplacesItsRecordsByItsUid) {
  TestRig rig;
  const Lines other = {oneTime("1988/05/17", "14:30", "Mine")};
  rig.writeLines("K_APT.DAT", other);
  auto import = [&](const std::vector<Lines>& events) {
    rig.writeBytes("cal.ics", calendarOf(events));
    return importAppointments(rig.files, "cal.ics", kRules);
  };
  const Lines team = {"UID:team@x", "DTSTART:20250317T091500", "RRULE:FREQ=WEEKLY", "SUMMARY:Team"};
  const Lines gym = {"UID:gym@x", "DTSTART:20250318T180000", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH",
                     "SUMMARY:Gym"};
  ASSERT_EQ(import({team, gym}).status, kImportedAll);
  EXPECT_TRUE(rig.exists("K_APT.UID"));
  auto list = [&] {
    Lines lines = rig.files.readLines("K_APT.DAT").value_or(Lines{});
    for (auto& line : lines) line = stampAside(line);
    return lines;
  };
  // A silent weekly record of the calendar, stamp aside.
  auto silentWeekly = [](const char* day, const char* time, const char* note) {
    return stampAside(weekly(kStamp, day, time, note).replace(35, 3, "No "));
  };
  EXPECT_EQ(list(),
            (Lines{other[0], silentWeekly("MON", "09:15", "Team"),
                   silentWeekly("THU", "18:00", "Gym"), silentWeekly("TUE", "18:00", "Gym")}));
  // Moved to another time and renamed: the same UID replaces its record.
  const Lines moved = {"UID:team@x", "DTSTART:20250317T100000", "RRULE:FREQ=WEEKLY",
                       "SUMMARY:Team meeting"};
  CommandResult changed = import({moved, gym});
  EXPECT_EQ(changed.status, kImportedAll) << said(changed);
  EXPECT_TRUE(saidPart(changed, "1 event changed in the calendar")) << said(changed);
  EXPECT_EQ(list(),
            (Lines{other[0], silentWeekly("MON", "10:00", "Team meeting"),
                   silentWeekly("THU", "18:00", "Gym"), silentWeekly("TUE", "18:00", "Gym")}));
  // Gym removed from the calendar: a plain import leaves its records.
  EXPECT_EQ(import({moved}).status, kImportedAll);
  EXPECT_EQ(list().size(), 4u);
  // Cancelled: its records go.
  Lines cancelled = gym;
  cancelled.push_back("STATUS:CANCELLED");
  CommandResult gone = import({cancelled});
  EXPECT_TRUE(saidPart(gone, "2 appointments removed: cancelled in the calendar")) << said(gone);
  EXPECT_EQ(list(), (Lines{other[0], silentWeekly("MON", "10:00", "Team meeting")}));
  // The UIDs are not written while another writer holds the lock.
  const std::string uids = rig.readBytes("K_APT.UID");
  AppointmentLock busy(rig.files);
  ASSERT_TRUE(busy.taken());
  EXPECT_EQ(import({team}).status, kImportedPart);
  EXPECT_EQ(rig.readBytes("K_APT.UID"), uids);
}

// The limits: a calendar of 100,000 events imports the 90 records that fit and names the
// rest; one of more events, or of more than 64 MB, is refused before anything is read.
TEST(CalendarImport, ALargeCalendarImportsWhatFitsAndTooLargeOneIsRefused) {
  auto events = [](int count, size_t padding) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
    text.reserve(static_cast<size_t>(count) * (110 + padding));
    for (int i = 0; i < count; ++i) {
      text += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) +
              "\r\nDTSTART:20250317T143000\r\nSUMMARY:Event " + std::to_string(i) + "\r\n";
      if (padding > 0) text += "DESCRIPTION:" + std::string(padding, 'd') + "\r\n";
      text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
  };
  TestRig rig;
  rig.writeBytes("cal.ics", events(100000, 520));
  ASSERT_LT(std::filesystem::file_size(rig.dir.path() / "cal.ics"), 64u * 1024 * 1024);
  CommandResult result = importAppointments(rig.files, "cal.ics", kRules);
  EXPECT_EQ(result.status, kImportedPart);
  ASSERT_GE(result.messages.size(), 2u);
  EXPECT_EQ(result.messages.size(), 99910u + 2);
  EXPECT_EQ(result.messages.front(),
            "not added \"Event 90\": the list is full (90 appointments at most)");
  EXPECT_EQ(result.messages.back(), "90 appointments added to K_APT.DAT");
  EXPECT_EQ(rig.files.readLines("K_APT.DAT").value_or(Lines{}).size(), 90u);

  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"100,001 events", events(100001, 0), "it holds more than 100000 events"},
      {"more than 64 MB", "BEGIN:VCALENDAR\r\n" + crlf(Lines(1100000, std::string(62, 'x'))),
       "it is larger than 64 MB"},
  };
  for (const auto& c : cases) {
    TestRig refused;
    refused.writeBytes("cal.ics", c.text);
    CommandResult said = importAppointments(refused.files, "cal.ics", kRules);
    EXPECT_EQ(said.status, kImportRefused) << c.what;
    EXPECT_TRUE(saidPart(said, c.message)) << c.what << ": " << orbloft::said(said);
    EXPECT_FALSE(refused.exists("K_APT.DAT")) << c.what;
  }
}

}  // namespace
}  // namespace orbloft
