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

constexpr const char* kStamp = "202612251030";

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
  CommandResult imported =
      importAppointments(to.files, (from.dir.path() / "cal.ics").string(), kStamp);
  ASSERT_EQ(imported.status, kImportedAll) << said(imported);
  // A new K_APT.DAT in CP437, the form of new files here: its bytes are those exported.
  auto stored = to.files.read("K_APT.DAT", ReadLimits{}, TextForm::kAsStored);
  ASSERT_TRUE(stored);
  const Lines* back = &stored->lines;
  ASSERT_EQ(back->size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(stampAside((*back)[i]), stampAside(records[i])) << "row " << i;
    if (kindOf(records[i]) != AppointmentKind::kOneTime) {
      EXPECT_EQ((*back)[i].substr(0, 12), kStamp) << "row " << i;
    }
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

// A K_APT.DAT in UTF-8 gives the same characters out, and an import keeps its form.
TEST(CalendarExport, AListInUtf8GoesOutAndComesInInItsOwnForm) {
  TestRig rig;
  const std::string utf8Note = "Box \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90";  // "Box ┌─┐"
  rig.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30", utf8Note)});
  CommandResult out = exportAppointments(rig.files, std::nullopt, 0);
  EXPECT_NE(out.output.find("SUMMARY:" + utf8Note + "\r\n"), std::string::npos) << out.output;
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("\xC3\xB1"
                                                     "and\xC3\xBA")}));  // "ñandú"
  EXPECT_EQ(importAppointments(rig.files, "cal.ics", kStamp).status, kImportedAll);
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
      calendarOf({oneTimeEvent("Middle", "20000101T100000"),
                  {"UID:d", "DTSTART:20250101T080000", "RRULE:FREQ=DAILY", "SUMMARY:Pills"}}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedAll) << said(result);
  EXPECT_EQ(result.messages, Lines{"2 appointments added to K_APT.DAT"});
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({early, oneTime("2000/01/01", "10:00", "Middle", "No "),
                  daily(kStamp, "08:00", "Pills", "No "), late}));
}

// A list written out of order by other means is sorted whole, as the forms sort it.
TEST(CalendarImport, AListOutOfOrderIsSortedWhole) {
  TestRig rig;
  const std::string a = oneTime("1988/05/17", "14:30");
  const std::string b = oneTime("1989/01/01", "09:00");
  rig.writeLines("K_APT.DAT", {b, a});
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("Last", "20250101T100000")}));
  EXPECT_EQ(importAppointments(rig.files, "cal.ics", kStamp).status, kImportedAll);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({a, b, oneTime("2025/01/01", "10:00", "Last", "No ")}));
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
  CommandResult first = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(first.status, kImportedAll) << said(first);
  EXPECT_EQ(first.messages,
            (Lines{"2 appointments stored already", "1 appointment added to K_APT.DAT"}));
  const std::string after = rig.readBytes("K_APT.DAT");
  CommandResult second = importAppointments(rig.files, "cal.ics", kStamp);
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
  CommandResult imported = importAppointments(rig.files, "cal.ics", kStamp);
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
  CommandResult imported = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(imported.status, kImportedAll) << said(imported);
  EXPECT_EQ(
      rig.readBytes("K_APT.DAT"),
      crlf({oneTime("2025/03/17", "14:30", "Caf\xC3\xA9 \xD0\xAF", "No "), stored[0], stored[1]}));
}

// A CP437 K_APT.DAT cannot take an event that CP437 cannot hold: nothing is written in
// place of a character, and the import says why.
TEST(CalendarImport, ACp437FileTakesNothingItCannotHold) {
  TestRig rig;
  const Lines stored = {daily("202503171200", "18:00", "Caf\x82")};
  rig.writeLines("K_APT.DAT", stored);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("\xD0\xAF")}));
  CommandResult imported = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_NE(imported.status, kImportedAll);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf(stored));
  bool said = false;
  for (const auto& line : imported.messages) {
    said = said || line.find("CP437, which has no \xD0\xAF") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

// The list takes 90 records: with 89 stored one more is added, the rest are counted.
TEST(CalendarImport, TheNinetiethIsTheLastAdded) {
  TestRig rig;
  Lines stored;
  for (int i = 0; i < 89; ++i)
    stored.push_back(oneTime("1990/01/01", "10:00", "n" + std::to_string(100 + i)));
  rig.writeLines("K_APT.DAT", stored);
  rig.writeBytes("cal.ics", calendarOf({oneTimeEvent("a"), oneTimeEvent("b"), oneTimeEvent("c")}));
  CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages,
            (Lines{"2 appointments not added: the list is full (90 appointments at most)",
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
  CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages, (Lines{"skipped \"Holiday\": it lasts all day: it has no time of day",
                                    "1 appointment added to K_APT.DAT"}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), crlf({oneTime("2025/03/17", "14:30", "Dentist", "No ")}));
}

// K_APT.DAT not read whole is never rewritten; a failed rewrite leaves the old file.
TEST(CalendarImport, NothingIsWrittenOverAListNotReadWholeOrWhenTheWriteFails) {
  TestRig kept;
  const std::string huge(2 * 1024 * 1024, 'x');
  kept.writeBytes("K_APT.DAT", huge);
  kept.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  CommandResult result = importAppointments(kept.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_TRUE(saidPart(result, "K_APT.DAT is too large; it is kept as it is")) << said(result);
  EXPECT_EQ(kept.readBytes("K_APT.DAT"), huge);

  TestRig failing;
  failing.writeLines("K_APT.DAT", {oneTime("1988/05/17", "14:30")});
  failing.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  failing.files.injectWriteFaults(
      [](WriteStep step) { return step == WriteStep::kRename ? EIO : 0; });
  CommandResult failed = importAppointments(failing.files, "cal.ics", kStamp);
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
  CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedPart);
  EXPECT_EQ(result.messages, Lines{std::string(kLockBusy) + "; nothing is imported"});
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), list);

  // A lock file that cannot serve is no lock at all: nothing is written either.
  TestRig noLock;
  noLock.writeBytes("K_APT.DAT", list);
  noLock.writeBytes("cal.ics", calendarOf({oneTimeEvent("Dentist")}));
  std::filesystem::create_directory(noLock.dir.path() / "K_APT.LCK");
  result = importAppointments(noLock.files, "cal.ics", kStamp);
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
  std::string manyEvents = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  for (int i = 0; i < 10000; ++i) {
    manyEvents += crlf({"BEGIN:VEVENT", "UID:" + std::to_string(i), "DTSTART:20250317T143000",
                        "SUMMARY:Event " + std::to_string(i), "END:VEVENT"});
  }
  manyEvents += "END:VCALENDAR\r\n";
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
      {"10,000 events", manyEvents, kImportRefused, "it holds more than 1000 events"},
      {"a line of 1 MB",
       "BEGIN:VCALENDAR\r\nX-NOTE:" + std::string(1024 * 1024, 'x') + "\r\nEND:VCALENDAR\r\n",
       kImportRefused, "its line 2 is longer than 65536 bytes"},
      {"larger than 4 MB", "BEGIN:VCALENDAR\r\n" + crlf(Lines(80000, std::string(60, 'x'))),
       kImportRefused, "it is larger than 4 MB"},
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
      CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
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
  CommandResult missing = importAppointments(rig.files, "none.ics", kStamp);
  EXPECT_EQ(missing.status, kImportRefused);
  EXPECT_EQ(missing.messages,
            Lines{"cannot import none.ics: there is no such file; nothing is imported"});
  std::filesystem::create_directory(rig.dir.path() / "dir.ics");
  CommandResult directory = importAppointments(rig.files, "dir.ics", kStamp);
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
  CommandResult result = importAppointments(rig.files, "cal.ics", kStamp);
  EXPECT_EQ(result.status, kImportedAll) << said(result);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            crlf({oneTime("2025/03/17", "14:30", std::string(41, 's'), "No ")}));
}

}  // namespace
}  // namespace orbloft
