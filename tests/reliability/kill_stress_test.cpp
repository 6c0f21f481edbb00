// Crash safety under kill -9: a writer rewrites K_APT.DAT, a menu file, a batch file and
// K_BAT.BAT, and appends to K_APT.JRN, again and again through the programs' own writers,
// while this process kills it with SIGKILL at random moments. After every kill each file
// holds one whole version, never a mix and never nothing; the journal holds whole lines;
// a killed rewrite leaves at most its own temporary file, which the next rewrite removes.
// Two writers of the appointments at once, each changing K_APT.DAT under the lock while the
// other does, killed at random moments: the file stays whole and holds every change that
// either reported as done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/hand_off.h"
#include "common/menu_file.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "reminder/journal.h"
#include "reminder/lock.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kKills = 1000;
constexpr std::string_view kMenu = "K_GAMES.DAT";
constexpr std::string_view kBatchFile = "GAMES.BAT";
constexpr std::string_view kRewritten[] = {kAppointmentFile, kMenu, kBatchFile, kHandOffFile};
constexpr std::string_view kNow = "198805171430";

// The lines of version v of a file: the first names the version, and so does each of the
// others, whose number changes with it, so that a file cut short or a mix of two versions
// shows.
Lines linesOf(std::string_view file, long version) {
  const std::string v = std::to_string(version);
  Lines lines{std::string(file) + " version " + v};
  for (long i = 0; i < version % 7 * 40; ++i) {
    lines.push_back(v + " line " + std::to_string(i) +
                    std::string(static_cast<size_t>(i % 60), '.'));
  }
  return lines;
}

// The entry rows of version v of the menu.
std::vector<EntryFields> menuRowsOf(long version) {
  std::vector<EntryFields> rows;
  for (const auto& line : linesOf(kMenu, version)) rows.push_back({"A ", "!GAMES   ", line});
  return rows;
}

// The appointment whose announcement version v journals.
std::string recordOf(long version) {
  return "198805171430 DAILY APPT  14:30 PM  No   " + std::to_string(version);
}

// The bytes of version v of a file, as its writer writes it.
std::string bytesOf(std::string_view file, long version) {
  Lines lines;
  if (file == kMenu) {
    for (const auto& row : menuRowsOf(version)) lines.push_back(entryLine(row));
  } else {
    lines = linesOf(file, version);
  }
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// One round of the writer: every file rewritten as version v by the code that writes it in
// the programs, then the announcement of version v journalled. False when a write failed.
bool writeRound(const Files& files, long version) {
  StoredAppointments appointments;
  appointments.records = linesOf(kAppointmentFile, version);
  return rewriteAppointments(files, appointments) &&
         writeMenuFile(files, "GAMES", std::nullopt, menuRowsOf(version)) &&
         files.rewrite(kBatchFile, linesOf(kBatchFile, version)) &&
         writeHandOff(files, linesOf(kHandOffFile, version)) &&
         appendJournalLine(files, recordOf(version), kNow);
}

// The version a file holds whole, or -1 when it holds anything else.
long versionIn(std::string_view file, const std::string& bytes) {
  const std::string start = std::string(file) + " version ";
  size_t at = file == kMenu ? bytes.find(start) : 0;
  if (at == std::string::npos || bytes.compare(at, start.size(), start) != 0) return -1;
  long version = std::atol(bytes.c_str() + at + start.size());
  return bytes == bytesOf(file, version) ? version : -1;
}

// The temporary files in the directory, by the file they were to replace.
std::map<std::string, int> temporariesByFile(const fs::path& directory) {
  std::map<std::string, int> counts;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name[0] != '.') continue;
    std::string file = name.substr(1, name.find('.', name.find('.', 1) + 1) - 1);
    ++counts[file];
  }
  return counts;
}

TEST(KillStress, EveryFileHoldsAWholeVersionAfterEveryKill) {
  test::TestRig rig;
  ASSERT_TRUE(writeRound(rig.files, 0));
  std::map<std::string_view, long> seen;
  for (auto file : kRewritten) seen[file] = 0;
  long journalled = 0;
  long next = 1;
  int killsInARewrite = 0;
  std::mt19937 random(20260517);
  std::uniform_int_distribution<int> delay(0, 8000);  // microseconds

  for (int kill = 1; kill <= kKills; ++kill) {
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (long version = next;; ++version) {
        if (!writeRound(rig.files, version)) ::_exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": the writer ended by itself, status " << status;

    for (auto file : kRewritten) {
      const std::string bytes = rig.readBytes(file);
      const long version = versionIn(file, bytes);
      ASSERT_GE(version, seen[file]) << "kill " << kill << ": " << file << " holds " << bytes.size()
                                     << " bytes: " << bytes.substr(0, 80);
      seen[file] = version;
      next = std::max(next, version + 1);
    }
    const Lines journal = splitLines(rig.readBytes(kJournalFile));
    ASSERT_TRUE(rig.readBytes(kJournalFile).ends_with("\r\n")) << "kill " << kill;
    ASSERT_FALSE(journal.empty());
    const long last = std::atol(journal.back().substr(journal.back().rfind(' ') + 1).c_str());
    ASSERT_EQ(journal.back(), journalLine(recordOf(last), kNow)) << "kill " << kill;
    ASSERT_GE(last, journalled) << "kill " << kill;
    journalled = last;
    next = std::max(next, last + 1);

    const auto temporaries = temporariesByFile(rig.dir.path());
    for (const auto& [file, count] : temporaries) {
      ASSERT_LE(count, 1) << "kill " << kill << ": temporaries of " << file << " pile up";
    }
    if (!temporaries.empty()) ++killsInARewrite;
  }

  // Every journal line is whole and each announcement is there once, in order.
  const Lines journal = splitLines(rig.readBytes(kJournalFile));
  long previous = -1;
  for (const auto& line : journal) {
    const long version = std::atol(line.substr(line.rfind(' ') + 1).c_str());
    ASSERT_EQ(line, journalLine(recordOf(version), kNow));
    ASSERT_GT(version, previous);
    previous = version;
  }
  // A round that runs to its end leaves no temporary file behind.
  ASSERT_TRUE(writeRound(rig.files, next));
  EXPECT_TRUE(temporariesByFile(rig.dir.path()).empty());
  // Some of the kills came in the middle of a rewrite, where a mix could have been left.
  EXPECT_GT(killsInARewrite, 0);
  std::printf("%d kills, %d of them in a rewrite; %ld versions, %zu journal lines\n", kKills,
              killsInARewrite, next, journal.size());
}

// The record that writer w adds as its change n.
std::string changeRecord(int writer, long n) {
  return "W" + std::to_string(writer) + " " + std::to_string(n);
}

// How many of its own records a writer keeps: change n adds record n and removes n - 10.
constexpr long kKept = 10;

// Writer w from change `first` on, for ever: each change made under the lock from the file
// as it stands, then reported as done on `done`.
[[noreturn]] void appointmentWriter(const Files& files, int writer, long first, int done) {
  for (long n = first;; ++n) {
    StoredAppointments stored;
    const FileResult changed = changeAppointments(
        files,
        [&](std::vector<std::string>& records) {
          deleteRecords(records, {changeRecord(writer, n - kKept)});
          records.push_back(changeRecord(writer, n));
          return true;
        },
        stored);
    if (!changed) ::_exit(1);
    if (::write(done, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(1);
  }
}

TEST(KillStress, TwoWritersUnderTheLockLoseNoReportedChange) {
  constexpr int kRounds = 300;
  test::TestRig rig;
  rig.writeBytes(kAppointmentFile, "");
  long reported[2] = {-1, -1};
  long next[2] = {0, 0};
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> delay(0, 20000);  // microseconds
  long changes = 0;
  for (int round = 1; round <= kRounds; ++round) {
    int done[2][2];
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      ASSERT_EQ(::pipe(done[w]), 0);
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        ::close(done[w][0]);
        appointmentWriter(rig.files, w, next[w], done[w][1]);
      }
      ::close(done[w][1]);
    }
    for (int w = 0; w < 2; ++w) {
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      ::kill(writers[w], SIGKILL);
    }
    for (int w = 0; w < 2; ++w) {
      int status = 0;
      ASSERT_EQ(::waitpid(writers[w], &status, 0), writers[w]);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "round " << round << ": writer " << w << " ended by itself, status " << status;
      long n = 0;
      while (::read(done[w][0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        ASSERT_EQ(n, reported[w] + 1) << "round " << round;
        reported[w] = n;
        ++changes;
      }
      ::close(done[w][0]);
    }

    // Whole, and holding what each writer reported: its last kKept records, and nothing of
    // it past the one change that may have been made and not yet reported.
    const std::string bytes = rig.readBytes(kAppointmentFile);
    ASSERT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "round " << round;
    const Lines records = splitLines(bytes);
    for (int w = 0; w < 2; ++w) {
      for (long n = std::max(0L, reported[w] - kKept + 2); n <= reported[w]; ++n) {
        ASSERT_NE(std::find(records.begin(), records.end(), changeRecord(w, n)), records.end())
            << "round " << round << ": " << changeRecord(w, n) << " was reported and is gone";
      }
      next[w] = reported[w] + 1;
      if (std::find(records.begin(), records.end(), changeRecord(w, next[w])) != records.end()) {
        ++next[w];  // made, not reported: the next writer goes on after it
        reported[w] = next[w] - 1;
      }
    }
    for (const auto& record : records) {
      const int w = record[1] - '0';
      ASSERT_TRUE(record[0] == 'W' && (w == 0 || w == 1)) << "round " << round << ": " << record;
      const long n = std::atol(record.c_str() + 3);
      ASSERT_EQ(record, changeRecord(w, n)) << "round " << round;
      ASSERT_GT(n, reported[w] - kKept) << "round " << round << ": " << record << " stayed";
      ASSERT_LE(n, reported[w]) << "round " << round << ": " << record;
    }
    ASSERT_TRUE(AppointmentLock(rig.files, std::chrono::milliseconds(0)).taken())
        << "round " << round << ": a killed writer left the lock held";
  }
  EXPECT_GT(changes, kRounds / 2);  // the writers got on with their work between the kills
  std::printf("%d rounds, %ld changes reported by two writers\n", kRounds, changes);
}

}  // namespace
}  // namespace orbloft
