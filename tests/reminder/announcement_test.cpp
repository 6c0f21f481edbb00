#include "reminder/announcement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "reminder/due_tests.h"
#include "reminder/journal.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::daily;
using test::fileOf;
using test::oneTime;
using test::TestRig;
using test::weekly;
using Records = std::vector<std::string>;

// Twelve digits, year to minute, the same form as the stamps in recurring records. 17 May 1988 is
// a Tuesday, which makes the weekly TUE record below due.
constexpr std::string_view kNow = "198805171430";

TEST(Announcement, OneRecordIsAnnouncedOnceFromTheFileAsItStands) {
  TestRig rig;
  // Both are due at 14:30, so the first call also shows that announceRecord leaves another due
  // record alone.
  const Records stored = {oneTime("1988/05/17", "14:30", "Dentist"),
                          daily("198805171000", "14:30", "Take pills", "No ")};
  rig.writeBytes("K_APT.DAT", fileOf(stored));

  AnnouncementRun run = announceRecord(rig.files, stored[0], kNow);
  ASSERT_EQ(run.announced.size(), 1u);
  const Announcement& first = run.announced[0];
  EXPECT_EQ(first.record, stored[0]);
  EXPECT_EQ(first.journalLine, journalLine(stored[0], kNow));
  EXPECT_EQ(first.text, "05/17  14:30: Dentist");
  EXPECT_TRUE(first.audible);
  EXPECT_TRUE(first.failures.empty());
  EXPECT_EQ(run.after.records, (Records{stored[1]}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({stored[1]}));
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), first.journalLine + "\r\n");

  // A second session that found it due in its own list a moment ago: gone from the file,
  // so nothing; and the periodic one, once stamped by another, is not announced again.
  EXPECT_TRUE(announceRecord(rig.files, stored[0], kNow).announced.empty());
  run = announceRecord(rig.files, stored[1], kNow);
  ASSERT_EQ(run.announced.size(), 1u);
  EXPECT_EQ(run.announced[0].text, "DAILY APPT  14:30: Take pills");
  EXPECT_FALSE(run.announced[0].audible);
  EXPECT_EQ(run.after.records, (Records{daily("198805171430", "14:30", "Take pills", "No ")}));
  // These two come up empty for different reasons: the old text is no longer in the file, while
  // the new text is there but already stamped with this minute.
  EXPECT_TRUE(announceRecord(rig.files, stored[1], kNow).announced.empty());
  EXPECT_TRUE(announceRecord(rig.files, run.after.records[0], kNow).announced.empty());
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            journalLine(stored[0], kNow) + "\r\n" + journalLine(stored[1], kNow) + "\r\n");

  // Not due yet: nothing, and nothing written.
  rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:31")}));
  EXPECT_TRUE(announceRecord(rig.files, oneTime("1988/05/17", "14:31"), kNow).announced.empty());
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({oneTime("1988/05/17", "14:31")}));
}

TEST(Announcement, EveryDueOneInListOrderWithOneRewrite) {
  TestRig rig;
  // Indexes 0, 1, 3 and 4 are due. The weekly one was stamped on Monday at 00:00, so Tuesday 14:30
  // is its first turn; index 2 is half an hour early.
  const Records stored = {
      oneTime("1988/05/17", "14:29", "First"), oneTime("1988/05/17", "14:30", "Second"),
      oneTime("1988/05/17", "15:00", "Later"), daily("198805171000", "14:00", "Pills"),
      weekly("198805160000", "TUE", "14:30"),  "garbage"};
  rig.writeBytes("K_APT.DAT", fileOf(stored));
  const AnnouncementRun run = announceAllDue(rig.files, kNow);
  std::vector<std::string> texts;
  for (const auto& announcement : run.announced) texts.push_back(announcement.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"05/17  14:29: First", "05/17  14:30: Second",
                                             "DAILY APPT  14:00: Pills",
                                             "WEEKLY TUE  14:30: Staff meeting"}));
  // Announced one-time records are gone, recurring ones carry the new stamp, and the later and
  // unreadable ones keep their text and place.
  const Records left = {stored[2], daily("198805171430", "14:00", "Pills"),
                        weekly("198805171430", "TUE", "14:30"), "garbage"};
  EXPECT_EQ(run.after.records, left);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(left));
  std::string journal;
  for (size_t i : {0, 1, 3, 4}) journal += journalLine(stored[i], kNow) + "\r\n";
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), journal);

  // The same minute again: nothing is due any more.
  EXPECT_TRUE(announceAllDue(rig.files, kNow).announced.empty());
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), journal);
}

TEST(Announcement, WhatCouldNotBeWrittenIsSaidAndALockHeldElsewhereAnnouncesNothing) {
  TestRig rig;
  const Records stored = {oneTime("1988/05/17", "14:30")};
  rig.writeBytes("K_APT.DAT", fileOf(stored));
  {
    const int fd = ::open((rig.dir.path() / "K_APT.LCK").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const AnnouncementRun run = announceAllDue(rig.files, kNow, 50ms);
    EXPECT_TRUE(run.announced.empty());
    EXPECT_EQ(run.lock.error, kLockBusy);
    EXPECT_FALSE(rig.exists("K_APT.JRN"));
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(stored));
    ::close(fd);
  }
  rig.files.injectWriteFaults([](WriteStep) { return ENOSPC; });
  const AnnouncementRun run = announceAllDue(rig.files, kNow);
  ASSERT_EQ(run.announced.size(), 1u);
  // Nor can K_APT.ANN keep it: a later check may announce it again.
  ASSERT_EQ(run.announced[0].failures.size(), 3u);
  EXPECT_EQ(run.announced[0].failures[0].error, "cannot open K_APT.JRN: No space left on device");
  EXPECT_EQ(run.announced[0].failures[1].error, "cannot create K_APT.DAT: No space left on device");
  EXPECT_EQ(run.announced[0].failures[2].error, "cannot create K_APT.ANN: No space left on device");
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(stored));
}

// A record that K_APT.DAT cannot be changed to show (the file read-only, or kept as it is
// for a Ctrl-Z before more data) is announced once per occurrence all the same, across
// sessions: every later check starts from the file afresh, as a new K or another
// `orbloft remind` does, and finds it announced. The announcement says that the file keeps
// the record. A periodic one is announced again at its next occurrence.
TEST(Announcement, ARecordTheFileCannotShowAsAnnouncedIsAnnouncedOncePerOccurrence) {
  const std::string oneTimeRecord = oneTime("1988/05/17", "14:30", "Dentist");
  const std::string dailyRecord = daily("198805161000", "14:30", "Take pills", "No ");
  struct Case {
    const char* what;
    std::function<void(TestRig&)> setUp;
    bool fromList;  // checked as K does (announceRecord), else as remind does
  } const cases[] = {
      {"a read-only K_APT.DAT, as K",
       [](TestRig& rig) { ::chmod((rig.dir.path() / "K_APT.DAT").c_str(), 0444); }, true},
      {"a read-only K_APT.DAT, as remind",
       [](TestRig& rig) { ::chmod((rig.dir.path() / "K_APT.DAT").c_str(), 0444); }, false},
      {"a Ctrl-Z before more data, as K",
       [](TestRig& rig) {
         rig.writeBytes("K_APT.DAT", rig.readBytes("K_APT.DAT") + "\x1A" + "more\r\n");
       },
       true},
      {"a Ctrl-Z before more data, as remind",
       [](TestRig& rig) {
         rig.writeBytes("K_APT.DAT", rig.readBytes("K_APT.DAT") + "\x1A" + "more\r\n");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.writeBytes("K_APT.DAT", fileOf({oneTimeRecord, dailyRecord}));
    c.setUp(rig);
    const std::string file = rig.readBytes("K_APT.DAT");
    // One check at `now` by a session that has just read the list; the records announced.
    auto check = [&](std::string_view now) {
      std::vector<Announcement> announced;
      if (c.fromList) {
        const StoredAppointments list = readAppointments(rig.files);
        for (const auto& record : list.records) {
          if (!isDue(record, now)) continue;
          AnnouncementRun run = announceRecord(rig.files, record, now, kLockPatience, &list);
          for (auto& a : run.announced) announced.push_back(std::move(a));
        }
      } else {
        announced = announceAllDue(rig.files, now).announced;
      }
      return announced;
    };
    const std::vector<Announcement> first = check("198805171430");
    ASSERT_EQ(first.size(), 2u);
    for (const auto& announcement : first) {
      ASSERT_FALSE(announcement.failures.empty());
      EXPECT_EQ(announcement.failures.back().error, kKeptUnchanged);
    }
    for (const char* later : {"198805171430", "198805171431", "198805171529"}) {
      EXPECT_TRUE(check(later).empty()) << later;
    }
    const std::vector<Announcement> nextDay = check("198805181430");
    ASSERT_EQ(nextDay.size(), 1u);
    EXPECT_EQ(nextDay[0].record.substr(12), dailyRecord.substr(12));
    EXPECT_TRUE(check("198805181431").empty());
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), file);
    EXPECT_EQ(rig.readBytes("K_APT.JRN"), journalLine(oneTimeRecord, "198805171430") + "\r\n" +
                                              journalLine(dailyRecord, "198805171430") + "\r\n" +
                                              journalLine(dailyRecord, "198805181430") + "\r\n");
  }
}

// Once K_APT.DAT can be written again, its next rewrite takes what was announced meanwhile
// (the one-time record goes, the periodic one keeps its stamp), and nothing of it is left
// pending.
TEST(Announcement, WhatWasAnnouncedMeanwhileGoesIntoTheNextRewrite) {
  TestRig rig;
  const std::string oneTimeRecord = oneTime("1988/05/17", "14:30", "Dentist");
  const std::string dailyRecord = daily("198805161000", "14:30", "Take pills", "No ");
  rig.writeBytes("K_APT.DAT", fileOf({oneTimeRecord, dailyRecord}));
  const auto path = rig.dir.path() / "K_APT.DAT";
  ::chmod(path.c_str(), 0444);
  ASSERT_EQ(announceAllDue(rig.files, "198805171430").announced.size(), 2u);
  ::chmod(path.c_str(), 0644);
  StoredAppointments list;
  ASSERT_TRUE(changeAppointments(
      rig.files,
      [](Records& records) {
        records.push_back(oneTime("1988/06/01", "09:00", "Added"));
        return true;
      },
      list));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({daily("198805171430", "14:30", "Take pills", "No "),
                                                oneTime("1988/06/01", "09:00", "Added")}));
  EXPECT_EQ(rig.readBytes("K_APT.ANN"), "");
  EXPECT_TRUE(announceAllDue(rig.files, "198805171431").announced.empty());
}

// Sessions and checks without a screen, in processes of their own, all at one minute: the
// appointment is journaled once, whoever comes first.
TEST(Announcement, RacingCheckersAnnounceEachAppointmentOnce) {
  TestRig rig;
  const Records stored = {oneTime("1988/05/17", "14:30", "Once"),
                          daily("198805171000", "14:30", "Daily once")};
  for (int round = 0; round < 20; ++round) {
    rig.writeBytes("K_APT.DAT", fileOf(stored));
    rig.writeBytes("K_APT.JRN", "");
    std::vector<pid_t> checkers;
    for (int i = 0; i < 6; ++i) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // Half of them as K does, from the list it read; half as `orbloft remind` does.
        const bool ok = i % 2 ? announceRecord(rig.files, stored[0], kNow).lock.ok &&
                                    announceRecord(rig.files, stored[1], kNow).lock.ok
                              : announceAllDue(rig.files, kNow).lock.ok;
        ::_exit(ok ? 0 : 1);
      }
      checkers.push_back(pid);
    }
    for (pid_t pid : checkers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_EQ(status, 0);
    }
    ASSERT_EQ(rig.readBytes("K_APT.JRN"),
              journalLine(stored[0], kNow) + "\r\n" + journalLine(stored[1], kNow) + "\r\n")
        << "round " << round;
    ASSERT_EQ(rig.readBytes("K_APT.DAT"), fileOf({daily("198805171430", "14:30", "Daily once")}));
  }
}

}  // namespace
}  // namespace orbloft
