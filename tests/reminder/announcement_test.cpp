#include "reminder/announcement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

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

constexpr std::string_view kNow = "198805171430";

TEST(Announcement, OneRecordIsAnnouncedOnceFromTheFileAsItStands) {
  TestRig rig;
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
  ASSERT_EQ(run.announced[0].failures.size(), 2u);
  EXPECT_EQ(run.announced[0].failures[0].error, "cannot open K_APT.JRN: No space left on device");
  EXPECT_EQ(run.announced[0].failures[1].error, "cannot create K_APT.DAT: No space left on device");
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(stored));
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
