// Crash safety under kill -9: a writer rewrites K_APT.DAT, a menu file, a batch file and
// K_BAT.BAT, and appends to K_APT.JRN, again and again through the programs' own writers,
// while this process kills it with SIGKILL at random moments. After every kill each file
// holds one whole version, never a mix and never nothing; the journal holds whole lines;
// a killed rewrite leaves at most its own temporary file, which the next rewrite removes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/hand_off.h"
#include "common/menu_file.h"
#include "reminder/appointment_store.h"
#include "reminder/journal.h"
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

}  // namespace
}  // namespace orbloft
