#include "launcher/calendar_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "reminder/appointment_record.h"
#include "reminder/appointment_uids.h"
#include "reminder/lock.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using test::crlf;
using test::daily;
using test::oneTime;
using test::TestRig;
using test::weekly;
using Lines = std::vector<std::string>;

constexpr const char* kNow = "202503011200";

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytesTo(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string said(const CommandResult& result) {
  std::string text;
  for (const auto& message : result.messages) text += message + "\n";
  return text;
}

// An appointment directory and the calendar directory kept in step with it.
struct SyncRig {
  TestRig rig;
  fs::path calendar = rig.dir.path() / "cal";
  std::string now = kNow;

  SyncRig() { fs::create_directory(calendar); }

  CommandResult sync() { return syncAppointments(rig.files, "cal", {now, std::nullopt}, 0); }

  // The files of the calendar directory and their bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(calendar)) {
      found[entry.path().filename().string()] = bytesOf(entry.path());
    }
    return found;
  }
  Lines records() const { return rig.files.readLines("K_APT.DAT").value_or(Lines{}); }
  void writeEvent(const std::string& name, const Lines& lines) const {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n";
    for (const auto& line : lines) text += line + "\r\n";
    writeBytesTo(calendar / name, text + "END:VEVENT\r\nEND:VCALENDAR\r\n");
  }
};

// A record without its last-alert stamp.
std::string stampAside(const std::string& record) {
  return kindOf(record) == AppointmentKind::kOneTime ? record : record.substr(12);
}

Lines stampsAside(const Lines& records) {
  Lines aside;
  for (const auto& record : records) aside.push_back(stampAside(record));
  return aside;
}

// Records of K become files of DIR, one event each named by its UID; a sync with nothing
// changed changes nothing and says nothing, however often it runs.
TEST(CalendarSync, RecordsBecomeFilesAndNothingChangedChangesNothing) {
  SyncRig sync;
  const Lines records = {oneTime("2025/05/17", "14:30", "Dentist"), daily("202503011000", "08:00")};
  sync.rig.writeLines("K_APT.DAT", records);
  CommandResult first = sync.sync();
  EXPECT_EQ(first.status, 0) << said(first);
  EXPECT_EQ(first.messages, Lines{"2 files written to cal"});
  const auto files = sync.files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(name.substr(name.size() - 4), ".ics");
    EXPECT_NE(bytes.find("UID:" + name.substr(0, name.size() - 4) + "\r\n"), std::string::npos)
        << name;
  }
  const std::string uids = sync.rig.readBytes("K_APT.UID");
  for (int round = 0; round < 20; ++round) {
    CommandResult again = sync.sync();
    EXPECT_EQ(again.status, 0) << round << said(again);
    EXPECT_TRUE(again.messages.empty()) << round << said(again);
  }
  EXPECT_EQ(sync.files(), files);
  EXPECT_EQ(sync.records(), records);
  EXPECT_EQ(sync.rig.readBytes("K_APT.UID"), uids);
}

// What changes in DIR comes into K_APT.DAT: a file added becomes a record, a file changed
// replaces it, a file deleted takes it away.
TEST(CalendarSync, FilesAddedChangedAndDeletedInTheDirectoryReachTheList) {
  SyncRig sync;
  sync.writeEvent("team.ics",
                  {"UID:team@x", "DTSTART:20250210T091500", "RRULE:FREQ=WEEKLY", "SUMMARY:Team"});
  CommandResult added = sync.sync();
  EXPECT_EQ(added.status, 0) << said(added);
  EXPECT_EQ(added.messages, Lines{"1 appointment added to K_APT.DAT"});
  EXPECT_EQ(sync.records(), (Lines{weekly(kNow, "MON", "09:15", "Team").replace(35, 3, "No ")}));
  EXPECT_EQ(sync.files().size(), 1u);  // nothing written back

  sync.writeEvent("team.ics", {"UID:team@x", "DTSTART:20250210T100000", "RRULE:FREQ=WEEKLY",
                               "SUMMARY:Team meeting"});
  CommandResult changed = sync.sync();
  EXPECT_EQ(changed.messages, Lines{"1 event changed in cal: its records replaced"});
  EXPECT_EQ(stampsAside(sync.records()),
            stampsAside({weekly(kNow, "MON", "10:00", "Team meeting").replace(35, 3, "No ")}));

  fs::remove(sync.calendar / "team.ics");
  CommandResult deleted = sync.sync();
  EXPECT_EQ(deleted.messages, Lines{"1 appointment removed from K_APT.DAT: gone from cal"});
  EXPECT_TRUE(sync.records().empty());
  EXPECT_TRUE(sync.sync().messages.empty());
}

// Several files changed: each event replaces its records, and the sync counts them.
TEST(CalendarSync, SeveralChangedFilesAreCounted) {
  SyncRig sync;
  for (const char* name : {"a", "b"}) {
    sync.writeEvent(
        std::string(name) + ".ics",
        {"UID:" + std::string(name), "DTSTART:20250601T090000", "SUMMARY:" + std::string(name)});
  }
  ASSERT_EQ(sync.sync().status, 0);
  for (const char* name : {"a", "b"}) {
    sync.writeEvent(
        std::string(name) + ".ics",
        {"UID:" + std::string(name), "DTSTART:20250602T090000", "SUMMARY:" + std::string(name)});
  }
  CommandResult changed = sync.sync();
  EXPECT_EQ(changed.messages, Lines{"2 events changed in cal: their records replaced"});
  EXPECT_EQ(sync.records(), (Lines{oneTime("2025/06/02", "09:00", "a", "No "),
                                   oneTime("2025/06/02", "09:00", "b", "No ")}));
}

// A file rewritten with nothing changed for its record (another DTSTAMP, other line ends)
// leaves the record as it is, its stamp too.
TEST(CalendarSync, AFileRewrittenAsItWasKeepsItsRecordsStamp) {
  SyncRig sync;
  sync.writeEvent("p.ics",
                  {"UID:p@x", "DTSTART:20250101T080000", "RRULE:FREQ=DAILY", "SUMMARY:Pills"});
  ASSERT_EQ(sync.sync().status, 0);
  const Lines before = sync.records();
  sync.writeEvent("p.ics", {"UID:p@x", "DTSTAMP:20250301T000000Z", "DTSTART:20250101T080000",
                            "RRULE:FREQ=DAILY", "SUMMARY:Pills"});
  sync.now = "202503021200";
  CommandResult again = sync.sync();
  EXPECT_EQ(again.status, 0) << said(again);
  EXPECT_EQ(sync.records(), before);
}

// What K changes reaches DIR: a record removed takes its file away; a one-time record that
// its announcement took away leaves its file (the event happened) and is not brought back;
// a periodic record's new stamp changes no file.
TEST(CalendarSync, RemovalsInTheListReachTheDirectoryButAnnouncementsDoNot) {
  SyncRig sync;
  const std::string soon = oneTime("2025/03/01", "12:30", "Soon");
  const std::string later = oneTime("2025/06/01", "12:30", "Later");
  const std::string pills = daily("202503011000", "08:00");
  sync.rig.writeLines("K_APT.DAT", {soon, later, pills});
  ASSERT_EQ(sync.sync().status, 0);
  const auto files = sync.files();
  ASSERT_EQ(files.size(), 3u);

  // 12:30: Soon announced (gone from the list), Pills announced (a new stamp); Later removed.
  sync.now = "202503021230";
  sync.rig.writeLines("K_APT.DAT", {daily("202503020800", "08:00")});
  CommandResult result = sync.sync();
  EXPECT_EQ(result.status, 0) << said(result);
  EXPECT_EQ(result.messages, Lines{"1 file removed from cal"});
  EXPECT_EQ(sync.files().size(), 2u);
  for (const auto& [name, bytes] : sync.files()) {
    EXPECT_EQ(files.at(name), bytes) << name;
    EXPECT_EQ(bytes.find("Later"), std::string::npos);
  }
  EXPECT_EQ(sync.records(), Lines{daily("202503020800", "08:00")});
  EXPECT_TRUE(sync.sync().messages.empty());
  EXPECT_EQ(sync.records(), Lines{daily("202503020800", "08:00")});
}

// When both sides changed one appointment since the last sync, the calendar's version
// wins, and the sync says so.
TEST(CalendarSync, WhenBothSidesChangedTheCalendarWins) {
  SyncRig sync;
  sync.writeEvent("t.ics", {"UID:t@x", "DTSTART:20250601T090000", "SUMMARY:Trip"});
  ASSERT_EQ(sync.sync().status, 0);
  sync.rig.writeLines("K_APT.DAT", {});
  sync.writeEvent("t.ics", {"UID:t@x", "DTSTART:20250602T090000", "SUMMARY:Trip"});
  CommandResult result = sync.sync();
  EXPECT_EQ(result.status, 0) << said(result);
  ASSERT_FALSE(result.messages.empty());
  EXPECT_EQ(result.messages[0],
            "\"Trip\" changed in cal and was removed in K: the calendar's version is kept");
  EXPECT_EQ(sync.records(), Lines{oneTime("2025/06/02", "09:00", "Trip", "No ")});
  EXPECT_EQ(sync.files().size(), 1u);
}

// An event left out is said at the sync that first meets it (status 1), then no more.
TEST(CalendarSync, WhatIsLeftOutIsSaidOnce) {
  SyncRig sync;
  sync.writeEvent("old.ics", {"UID:old@x", "DTSTART:20200101T090000", "SUMMARY:Old"});
  sync.writeEvent("todo.ics", {"UID:td@x", "SUMMARY:x"});
  CommandResult first = sync.sync();
  EXPECT_EQ(first.status, 1) << said(first);
  EXPECT_EQ(first.messages.size(), 2u) << said(first);
  CommandResult second = sync.sync();
  EXPECT_EQ(second.status, 0) << said(second);
  EXPECT_TRUE(second.messages.empty()) << said(second);
  EXPECT_FALSE(sync.rig.exists("K_APT.DAT") && !sync.records().empty());
}

// A sync cut short before it kept its state (K_APT.UID lost) is finished by the next,
// without doubling anything: a file that gives what the list holds is taken as its file.
TEST(CalendarSync, ALostStateDoublesNothing) {
  SyncRig sync;
  sync.rig.writeLines("K_APT.DAT", {oneTime("2025/02/17", "14:30", "Missed, not yet announced"),
                                    oneTime("2025/05/17", "14:30", "Dentist"),
                                    daily("202503011000", "08:00", "Hi \x01")});
  sync.writeEvent("e.ics", {"UID:e@x", "DTSTART:20250518T090000", "SUMMARY:Eye doctor"});
  ASSERT_EQ(sync.sync().status, 0);
  const auto files = sync.files();
  const Lines records = sync.records();
  ASSERT_EQ(records.size(), 4u);
  fs::remove(sync.rig.dir.path() / "K_APT.UID");
  CommandResult again = sync.sync();
  EXPECT_EQ(again.status, 0) << said(again);
  EXPECT_EQ(sync.files(), files);
  EXPECT_EQ(sync.records(), records);
}

// A CP437 K_APT.DAT takes the events it can hold: one it cannot is said and left out, the
// rest are kept in step, and the next sync doubles nothing, in the list or in DIR.
TEST(CalendarSync, AnEventTheListsFormCannotHoldIsLeftOut) {
  SyncRig sync;
  const std::string kept = daily("202503011000", "08:00", "Caf\x82");
  sync.rig.writeBytes("K_APT.DAT", crlf({kept}));
  sync.writeEvent("euro.ics", {"UID:euro@x", "DTSTART:20250518T090000",
                               "SUMMARY:Pay \xE2\x82\xAC"
                               "5"});
  sync.writeEvent("cafe.ics", {"UID:cafe@x", "DTSTART:20250519T090000", "SUMMARY:Caf\xC3\xA9"});
  CommandResult first = sync.sync();
  EXPECT_EQ(first.status, 1) << said(first);
  EXPECT_EQ(first.messages, (Lines{"not added \"Pay \xE2\x82\xAC"
                                   "5\": K_APT.DAT is in CP437, which has no \xE2\x82\xAC",
                                   "1 appointment added to K_APT.DAT", "1 file written to cal"}));
  EXPECT_EQ(sync.rig.readBytes("K_APT.DAT"),
            crlf({oneTime("2025/05/19", "09:00", "Caf\x82", "No "), kept}));
  const auto files = sync.files();
  EXPECT_EQ(files.size(), 3u);
  const std::string list = sync.rig.readBytes("K_APT.DAT");
  CommandResult second = sync.sync();
  EXPECT_EQ(second.status, 1) << said(second);
  EXPECT_EQ(sync.files(), files);
  EXPECT_EQ(sync.rig.readBytes("K_APT.DAT"), list);
}

// Two files of one UID (a copy of an event, one of them changed) each keep their own
// records: neither takes the other's, and a second sync changes nothing.
TEST(CalendarSync, TwoFilesOfOneUidKeepTheirOwnRecords) {
  SyncRig sync;
  sync.writeEvent("a.ics",
                  {"UID:team@x", "DTSTART:20250303T091500", "RRULE:FREQ=WEEKLY", "SUMMARY:Team"});
  sync.writeEvent("b.ics",
                  {"UID:team@x", "DTSTART:20250304T100000", "RRULE:FREQ=WEEKLY", "SUMMARY:Team"});
  CommandResult first = sync.sync();
  EXPECT_EQ(first.status, 0) << said(first);
  EXPECT_EQ(first.messages, Lines{"2 appointments added to K_APT.DAT"});
  const Lines records = sync.records();
  const std::string uids = sync.rig.readBytes("K_APT.UID");
  CommandResult second = sync.sync();
  EXPECT_TRUE(second.messages.empty()) << said(second);
  EXPECT_EQ(sync.records(), records);
  EXPECT_EQ(sync.rig.readBytes("K_APT.UID"), uids);
}

// A record that no event holds (its stamp is no time stamp) is said and takes no file,
// not even the file of an equal record that has one.
TEST(CalendarSync, ARecordNoEventHoldsTakesNoOtherRecordsFile) {
  SyncRig sync;
  sync.rig.writeLines("K_APT.DAT",
                      {daily("2025xx011000", "08:00"), daily("202503011000", "08:00")});
  CommandResult first = sync.sync();
  EXPECT_EQ(first.status, 1) << said(first);
  EXPECT_EQ(sync.files().size(), 1u);
  const auto files = sync.files();
  const std::string uids = sync.rig.readBytes("K_APT.UID");
  CommandResult second = sync.sync();
  EXPECT_EQ(second.messages,
            Lines{"line 1 of K_APT.DAT is not kept in cal: its last-alert stamp is no time stamp"});
  EXPECT_EQ(sync.files(), files);
  EXPECT_EQ(sync.rig.readBytes("K_APT.UID"), uids);
}

// A DIR that is no directory is refused (status 2); while another writer holds the lock,
// or K_APT.DAT cannot be read whole, nothing is written (status 1).
TEST(CalendarSync, WhatIsRefusedWritesNothing) {
  TestRig rig;
  rig.writeLines("K_APT.DAT", {oneTime("2025/05/17", "14:30")});
  rig.writeBytes("file", "x");
  for (const char* directory : {"file", "none"}) {
    CommandResult refused = syncAppointments(rig.files, directory, {kNow, std::nullopt}, 0);
    EXPECT_EQ(refused.status, 2) << directory;
    EXPECT_EQ(refused.messages,
              Lines{"cannot sync with " + std::string(directory) + ": it is no directory"});
  }
  fs::create_directory(rig.dir.path() / "cal");
  {
    AppointmentLock other(rig.files);
    ASSERT_TRUE(other.taken());
    CommandResult busy = syncAppointments(rig.files, "cal", {kNow, std::nullopt}, 0);
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.messages, Lines{std::string(kLockBusy) + "; nothing is kept in step"});
  }
  rig.writeBytes("K_APT.DAT", std::string(2 * 1024 * 1024, 'x'));
  CommandResult kept = syncAppointments(rig.files, "cal", {kNow, std::nullopt}, 0);
  EXPECT_EQ(kept.status, 1);
  EXPECT_TRUE(fs::is_empty(rig.dir.path() / "cal"));
  EXPECT_FALSE(rig.exists("K_APT.UID"));
}

}  // namespace
}  // namespace orbloft
