/*
 * Runs single reminder passes at a fixed minute, each in a test directory of its own, and checks
 * both the report that comes back and the files left behind. The first test follows due
 * appointments from K_APT.DAT to the notifier, the journal and the rewritten list. The second puts
 * obstacles in the way of the lock and the writes, and checks which failures are named and how
 * many appointments still count as announced.
 */
#include "launcher/remind.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reminder/announcement.h"
#include "reminder/appointment_store.h"
#include "reminder/journal.h"
#include "reminder/lock.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::fileOf;
using test::oneTime;
using test::TestRig;
using Lines = std::vector<std::string>;

// Year, month, day, hour and minute run together: 1988/05/17 14:30, the very minute of the
// one-time appointments below, so these tests also pin that an appointment is due at its own
// minute and not only after it.
constexpr std::string_view kNow = "198805171430";

// Keeps copies of what it is told, in order. The function from notify() holds a pointer to this
// object, which must therefore outlive it; the empty string it returns reports no trouble.
struct RecordingNotifier {
  std::vector<std::pair<std::string, std::string>> told;
  Notify notify() {
    return [this](std::string_view title, std::string_view text) {
      told.emplace_back(title, text);
      return std::string();
    };
  }
};

TEST(Remind, AnnouncesEveryDueAppointmentAndReportsItsJournalLine) {
  TestRig rig;
  const Lines stored = {oneTime("1988/05/17", "14:30", "Dentist"),
                        oneTime("1988/05/18", "09:00", "Tomorrow"),
                        daily("198805161000", "12:00", "Pills", "No ")};
  rig.writeBytes("K_APT.DAT", fileOf(stored));
  RecordingNotifier notifier;
  const RemindReport report = remind(rig.files, kNow, notifier.notify());
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.announced, (Lines{journalLine(stored[0], kNow), journalLine(stored[2], kNow)}));
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(notifier.told, (std::vector<std::pair<std::string, std::string>>{
                               {"ORB*LOFT reminder", "05/17  14:30: Dentist"},
                               {"ORB*LOFT reminder", "DAILY APPT  12:00: Pills"}}));
  EXPECT_EQ(rig.readBytes("K_APT.JRN"),
            journalLine(stored[0], kNow) + "\r\n" + journalLine(stored[2], kNow) + "\r\n");
  // The one-time appointment is gone once announced, while the daily one stays with its stamp
  // moved from 198805161000 to kNow. That stamp is what makes the second run at the same minute
  // find nothing due.
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            fileOf({stored[1], daily("198805171430", "12:00", "Pills", "No ")}));

  // Nothing due (and no notifier): status 0, nothing said, nothing written.
  const RemindReport quiet = remind(rig.files, kNow, nullptr);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_TRUE(quiet.announced.empty());
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            fileOf({stored[1], daily("198805171430", "12:00", "Pills", "No ")}));
  // No K_APT.DAT at all: nothing to announce, and nothing left behind, the lock file
  // included.
  TestRig empty;
  EXPECT_EQ(remind(empty.files, kNow, nullptr).status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(empty.dir.path()));
}

TEST(Remind, AFileThatCannotBeWrittenIsStatusOneAndSaysWhich) {
  struct Case {
    const char* what;
    // Runs after the rig has been given one due appointment, so a case may add an obstacle or
    // replace the file.
    std::function<void(TestRig&)> setUp;
    Lines failures;
    size_t announced;
  } const cases[] = {
      {"a full disk",
       [](TestRig& rig) { rig.files.injectWriteFaults([](WriteStep) { return ENOSPC; }); },
       {"cannot open K_APT.JRN: No space left on device",
        "cannot create K_APT.DAT: No space left on device",
        "cannot create K_APT.ANN: No space left on device"},
       1},
      {"a lock file that cannot serve",
       [](TestRig& rig) { std::filesystem::create_directory(rig.dir.path() / "K_APT.LCK"); },
       {"K_APT.LCK cannot be locked: it is a directory; not written"},
       0},
      // Announced once: K_APT.ANN keeps what the file cannot show.
      {"a file not read whole",
       [](TestRig& rig) {
         rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}) + "\x1A" + "more");
       },
       {std::string(kAppointmentFileEndsEarly), std::string(kKeptUnchanged)},
       1},
      // Where K_APT.ANN cannot be written either, nothing is announced, or every run would
      // announce it again.
      {"a file not read whole, and nowhere to keep what was announced",
       [](TestRig& rig) {
         rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}) + "\x1A" + "more");
         rig.files.injectWriteFaults([](WriteStep) { return ENOSPC; });
       },
       {std::string(kAppointmentFileEndsEarly)},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}));
    c.setUp(rig);
    const RemindReport report = remind(rig.files, kNow, nullptr);
    // The status follows the failures, not the announcements: it is 1 even where the appointment
    // was announced.
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.failures, c.failures);
    EXPECT_EQ(report.announced.size(), c.announced);
  }

  // Another session holds the lock past the patience: nothing announced, and said so.
  TestRig rig;
  rig.writeBytes("K_APT.DAT", fileOf({oneTime("1988/05/17", "14:30")}));
  const int fd = ::open((rig.dir.path() / "K_APT.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  // A flock lock belongs to the open file, not to the process, so this descriptor can play the
  // other session from within the test. It has to stay open until remind() has returned.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const RemindReport report = remind(rig.files, kNow, nullptr);
  ::close(fd);
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.failures, (Lines{std::string(kLockBusy)}));
  EXPECT_TRUE(report.announced.empty());
  // The lock comes before any writing: without it not even the journal is begun.
  EXPECT_FALSE(rig.exists("K_APT.JRN"));
}

}  // namespace
}  // namespace orbloft
