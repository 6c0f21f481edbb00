#include "reminder/appointment_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/end_request.h"
#include "reminder/announcement.h"
#include "reminder/lock.h"
#include "reminder/sort_keys.h"
#include "tests/harness/failing_disk.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::daily;
using test::fileOf;
using test::oneTime;
using test::oneTimes;
using test::TestRig;
using Records = std::vector<std::string>;

// The lock as another session holds it: its own open file, locked.
class HeldLock {
 public:
  explicit HeldLock(const TestRig& rig)
      : fd_(::open((rig.dir.path() / "K_APT.LCK").c_str(), O_RDWR | O_CREAT, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { ::close(fd_); }

 private:
  int fd_;
};

TEST(AppointmentStore, ReadKeepsEveryLineAsItStands) {
  TestRig rig;
  EXPECT_TRUE(readAppointments(rig.files).records.empty());  // no K_APT.DAT
  EXPECT_FALSE(readAppointments(rig.files).stamp.has_value());

  // Lines of any length and content, a lone LF, a last line without a line end: all kept.
  rig.writeBytes("k_apt.dat", "1988/05/17  14:30 PM  Yes  Dentist\r\n\r\nshort\nx\xff\xfe");
  EXPECT_EQ(readAppointments(rig.files).records,
            (Records{"1988/05/17  14:30 PM  Yes  Dentist", "", "short", "x\u00A0\u25A0"}));

  // More lines than the list's 90 places, as an editor may leave: all of them are kept, so
  // that the next rewrite loses none.
  const Records many = oneTimes(95);
  rig.writeBytes("k_apt.dat", fileOf(many));
  StoredAppointments stored = readAppointments(rig.files);
  EXPECT_EQ(stored.records, many);
  stored.records.erase(stored.records.begin());
  ASSERT_TRUE(rewriteAppointments(rig.files, stored));
  EXPECT_EQ(rig.readBytes("k_apt.dat"), fileOf(Records(many.begin() + 1, many.end())));
  EXPECT_FALSE(rig.exists("K_APT.DAT"));  // the file keeps its own name

  stored.records.clear();
  ASSERT_TRUE(rewriteAppointments(rig.files, stored));
  EXPECT_EQ(rig.readBytes("k_apt.dat"), "");  // an empty list is an empty file
}

TEST(AppointmentStore, TellsWhenTheFileIsNoLongerTheOneRead) {
  TestRig rig;
  StoredAppointments stored = readAppointments(rig.files);
  EXPECT_FALSE(changedSince(rig.files, stored));  // missing, and still missing

  struct Step {
    const char* what;
    std::function<void()> change;
    bool changed;
  } const steps[] = {
      {"made", [&] { rig.writeBytes("K_APT.DAT", fileOf({daily("198805171000", "12:30")})); },
       true},
      {"rewritten by another writer",
       [&] { ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {daily("198805171000", "12:31")})); },
       true},
      {"edited in place, longer",
       [&] {
         std::FILE* file = std::fopen((rig.dir.path() / "K_APT.DAT").c_str(), "a");
         std::fputs("more\r\n", file);
         std::fclose(file);
       },
       true},
      {"left alone", [] {}, false},
      {"removed", [&] { std::filesystem::remove(rig.dir.path() / "K_APT.DAT"); }, true},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(changedSince(rig.files, stored), step.changed) << step.what;
    stored = readAppointments(rig.files);
  }

  // A rewrite of one's own takes the new file's stamp: nothing to read again.
  stored.records = {daily("198805171000", "09:00")};
  ASSERT_TRUE(rewriteAppointments(rig.files, stored));
  EXPECT_FALSE(changedSince(rig.files, stored));
}

TEST(AppointmentStore, AChangeStartsFromTheFileAsItStands) {
  TestRig rig;
  const Records mine = {oneTime("1988/05/17", "14:30", "Mine")};
  rig.writeBytes("K_APT.DAT", fileOf(mine));
  StoredAppointments stored = readAppointments(rig.files);

  // Another session adds one meanwhile.
  const Records theirs = {mine[0], daily("198805171000", "12:30", "Theirs")};
  rig.writeBytes("K_APT.DAT", fileOf(theirs));

  const std::string added = oneTime("1988/05/18", "09:00", "Added");
  ASSERT_TRUE(changeAppointments(
      rig.files,
      [&](Records& records) {
        const size_t place = insertionPlace(records, records.size(), added);
        records.insert(records.begin() + static_cast<std::ptrdiff_t>(place), added);
        return true;
      },
      stored));
  const Records expected = {mine[0], added, theirs[1]};
  EXPECT_EQ(stored.records, expected);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(expected));
  EXPECT_FALSE(changedSince(rig.files, stored));

  // A change that changes nothing writes nothing.
  const auto before = fileStampOf(rig.files, kAppointmentFile);
  ASSERT_TRUE(changeAppointments(
      rig.files, [](Records&) { return false; }, stored));
  EXPECT_EQ(fileStampOf(rig.files, kAppointmentFile), before);
}

TEST(AppointmentStore, ALockHeldElsewhereIsAFailedWriteAfterThePatience) {
  TestRig rig;
  const std::string old = fileOf({daily("198805171000", "12:30")});
  rig.writeBytes("K_APT.DAT", old);
  StoredAppointments stored = readAppointments(rig.files);
  {
    HeldLock held(rig);
    const auto start = std::chrono::steady_clock::now();
    bool changed = false;
    const FileResult result = changeAppointments(
        rig.files, [&](Records&) { return changed = true; }, stored, 200ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, kLockBusy);
    EXPECT_FALSE(changed);  // not even read
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 1500ms);
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), old);
    EXPECT_FALSE(AppointmentLock(rig.files, 0ms).taken());
  }
  // Released: the next writer has it at once, and the lock file stays where it is.
  const auto lockFile = std::filesystem::status(rig.dir.path() / "K_APT.LCK");
  EXPECT_TRUE(std::filesystem::is_regular_file(lockFile));
  EXPECT_TRUE(changeAppointments(
      rig.files, [](Records&) { return true; }, stored, 0ms));
  EXPECT_TRUE(AppointmentLock(rig.files, 0ms).taken());
}

TEST(AppointmentStore, AWaitingWriterGoesOnWhenTheLockIsReleased) {
  TestRig rig;
  rig.writeBytes("K_APT.DAT", "");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    AppointmentLock lock(rig.files);
    char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    ::usleep(300 * 1000);
    ::_exit(lock.taken() ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  StoredAppointments stored;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(changeAppointments(
      rig.files,
      [](Records& records) {
        records.push_back("after");
        return true;
      },
      stored));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "after\r\n");
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Only a regular file, opened without following a link, serves as the lock. A lock file
// that is anything else, or one that can be neither opened nor made, turns no locking off:
// every writer (a change of the list, an announcement) writes nothing and says why. Each
// case runs in a child, as root or as an ordinary user.
TEST(AppointmentStore, AWriterThatCannotTakeTheLockWritesNothingAndSaysWhy) {
  constexpr uid_t kNobody = 65534;
  const uid_t me = ::geteuid();
  struct Case {
    const char* what;
    uid_t writer;
    std::function<void(const TestRig&)> setUp;
    std::string why;
  };
  std::vector<Case> cases = {
      {"a directory", me,
       [](const TestRig& rig) { std::filesystem::create_directory(rig.dir.path() / "K_APT.LCK"); },
       "it is a directory"},
      {"a link to a good lock file", me,
       [](const TestRig& rig) {
         rig.writeBytes("lock", "");
         std::filesystem::create_symlink(rig.dir.path() / "lock", rig.dir.path() / "K_APT.LCK");
       },
       "it is a link"},
      {"a FIFO", me,
       [](const TestRig& rig) {
         ASSERT_EQ(::mkfifo((rig.dir.path() / "K_APT.LCK").c_str(), 0644), 0);
       },
       "it is not a regular file"},
  };
  if (me == 0) {
    cases.push_back({"root's lock file that only root may open, for a user", kNobody,
                     [](const TestRig& rig) {
                       rig.writeBytes("K_APT.LCK", "");
                       ::chmod((rig.dir.path() / "K_APT.LCK").c_str(), 0600);
                     },
                     "Permission denied"});
    cases.push_back({"no lock file, in a directory the user may not write", kNobody,
                     [](const TestRig& rig) { ::chmod(rig.dir.path().c_str(), 0755); },
                     "Permission denied"});
  }
  const std::string old = fileOf({oneTime("1988/05/17", "14:30", "Dentist")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.writeBytes("K_APT.DAT", old);
    // Anyone may write the list and make files beside it: the lock alone stands in the way.
    std::filesystem::permissions(rig.dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(rig.dir.path() / "K_APT.DAT", std::filesystem::perms::all);
    c.setUp(rig);
    test::inChildProcess([&] {
      if (c.writer != me) {
        ASSERT_EQ(::setgid(c.writer), 0);
        ASSERT_EQ(::setuid(c.writer), 0);
      }
      const std::string failure = "K_APT.LCK cannot be locked: " + c.why + "; not written";
      StoredAppointments stored;
      const FileResult result = changeAppointments(
          rig.files,
          [&](Records& records) {
            records.push_back(oneTime("1988/05/18", "09:00", "Kept in memory"));
            return true;
          },
          stored, 0ms);
      EXPECT_EQ(result.error, failure);
      const AnnouncementRun run = announceAllDue(rig.files, "198805171430", 0ms);
      EXPECT_EQ(run.lock.error, failure);
      EXPECT_TRUE(run.announced.empty());
    });
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), old);
    EXPECT_FALSE(rig.exists("K_APT.JRN"));
  }
}

// The wait for the lock ends at once when the program is asked to end (by SIGTERM, SIGHUP,
// SIGINT), as every other wait does, rather than after its patience: nothing is written.
TEST(AppointmentStore, TheWaitForTheLockEndsAtOnceWhenTheProgramIsAskedToEnd) {
  TestRig rig;
  const std::string old = fileOf({daily("198805171000", "12:30")});
  rig.writeBytes("K_APT.DAT", old);
  HeldLock held(rig);
  // The request comes at the fifth look, some 40 ms into the wait.
  static int looks;
  looks = 0;
  setEndRequestSource([]() -> std::optional<int> {
    return ++looks >= 5 ? std::optional<int>(SIGTERM) : std::nullopt;
  });
  StoredAppointments stored;
  const auto start = std::chrono::steady_clock::now();
  const FileResult result = changeAppointments(
      rig.files, [](Records&) { return true; }, stored, kLockPatience);
  const auto waited = std::chrono::steady_clock::now() - start;
  setEndRequestSource(nullptr);
  EXPECT_EQ(result.error, kLockGivenUp);
  EXPECT_LT(waited, 1000ms);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), old);
}

}  // namespace
}  // namespace orbloft
