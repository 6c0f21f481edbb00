#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The names in the directory, sorted.
Lines entries(const fs::path& directory) {
  Lines names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// Makes the n-th time (from 1) the step is reached fail with `error`.
Files::WriteFaults failing(WriteStep step, int n, int error) {
  return [step, n, error, seen = 0](WriteStep reached) mutable {
    return reached == step && ++seen == n ? error : 0;
  };
}

TEST(FileWrites, RewriteWritesCrLfLinesAndReplacesTheWholeFile) {
  test::TestRig rig;
  rig.writeBytes("K_APT.DAT", "old line that is long\r\nsecond\r\nthird\r\n");
  ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {"new", ""}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "new\r\n\r\n");
  ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "");
  ASSERT_TRUE(rig.files.rewrite("K_NEW.DAT", {"made"}));
  EXPECT_EQ(rig.readBytes("K_NEW.DAT"), "made\r\n");
  EXPECT_EQ(entries(rig.dir.path()), (Lines{"K_APT.DAT", "K_NEW.DAT"}));  // no temporary left
}

TEST(FileWrites, ARewriteKeepsTheFilesMode) {
  test::TestRig rig;
  rig.writeBytes("GAMES.BAT", "echo\r\n");
  auto path = rig.dir.path() / "GAMES.BAT";
  ::chmod(path.c_str(), 0750);
  ASSERT_TRUE(rig.files.rewrite("GAMES.BAT", {"echo hi"}));
  EXPECT_EQ(modeOf(path) & 07777, 0750u);
}

TEST(FileWrites, ALinkToARegularFileIsRewrittenAtItsTarget) {
  test::TestRig rig;
  test::TempDir elsewhere;
  const fs::path target = elsewhere.path() / "appointments.txt";
  std::ofstream(target) << "old\r\n";
  ::chmod(target.c_str(), 0640);
  fs::create_symlink(target, rig.dir.path() / "K_APT.DAT");
  ASSERT_TRUE(rig.files.rewrite("k_apt.dat", {"new"}));
  EXPECT_TRUE(fs::is_symlink(rig.dir.path() / "K_APT.DAT"));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "new\r\n");
  EXPECT_EQ(modeOf(target) & 07777, 0640u);
  EXPECT_EQ(entries(elsewhere.path()), (Lines{"appointments.txt"}));
  EXPECT_EQ(entries(rig.dir.path()), (Lines{"K_APT.DAT"}));
  ASSERT_TRUE(rig.files.append("K_APT.DAT", "more"));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "new\r\nmore\r\n");
}

TEST(FileWrites, AFailedRewriteSaysSoAndLeavesTheOldFile) {
  struct Case {
    const char* what;
    WriteStep step;
    int n;
    int error;
    std::string message;
  } const cases[] = {
      {"the temporary file cannot be made", WriteStep::kCreate, 1, EROFS,
       "cannot create K_MAIN.DAT: Read-only file system"},
      {"the disk is full", WriteStep::kWrite, 1, ENOSPC,
       "cannot write K_MAIN.DAT: No space left on device"},
      {"the data cannot be flushed", WriteStep::kFlush, 1, EIO,
       "cannot write K_MAIN.DAT: Input/output error"},
      {"the new file cannot take the old one's place", WriteStep::kRename, 1, EXDEV,
       "cannot write K_MAIN.DAT: Invalid cross-device link"},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    rig.writeBytes("K_MAIN.DAT", "keep\r\n");
    rig.files.injectWriteFaults(failing(c.step, c.n, c.error));
    FileResult result = rig.files.rewrite("K_MAIN.DAT", {"lost"});
    EXPECT_FALSE(result) << c.what;
    EXPECT_EQ(result.error, c.message) << c.what;
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), "keep\r\n") << c.what;
    EXPECT_EQ(entries(rig.dir.path()), (Lines{"K_MAIN.DAT"})) << c.what;
    // The next write, with nothing failing, goes through.
    EXPECT_TRUE(rig.files.rewrite("K_MAIN.DAT", {"next"})) << c.what;
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), "next\r\n") << c.what;
  }
  test::TestRig rig;
  rig.writeBytes("K_APT.JRN", "first\r\n");
  rig.files.injectWriteFaults(failing(WriteStep::kWrite, 1, ENOSPC));
  EXPECT_EQ(rig.files.append("K_APT.JRN", "lost").error,
            "cannot write K_APT.JRN: No space left on device");
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), "first\r\n");
}

// The file size limit of this process, lowered for the life of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    struct rlimit lowered = previous_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }

 private:
  struct rlimit previous_ {};
};

TEST(FileWrites, AFileSizeLimitIsAFailedWriteNotTheEnd) {
  test::TestRig rig;
  rig.writeBytes("K_BAT.BAT", "GAMES   \r\nK\r\n");
  rig.writeBytes("K_APT.JRN", "");
  FileResult rewritten, appended;
  {
    FileSizeLimit limit(4);
    rewritten = rig.files.rewrite("K_BAT.BAT", {"A LONGER LINE"});
    appended = rig.files.append("K_APT.JRN", "A LONGER LINE");
  }
  EXPECT_EQ(rewritten.error, "cannot write K_BAT.BAT: File too large");
  EXPECT_EQ(rig.readBytes("K_BAT.BAT"), "GAMES   \r\nK\r\n");
  EXPECT_FALSE(appended);
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), "");  // no torn line: the part written is taken away
  EXPECT_EQ(entries(rig.dir.path()), (Lines{"K_APT.JRN", "K_BAT.BAT"}));
}

TEST(FileWrites, OnlyARegularFileIsReplaced) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // makes K_BAT.BAT in the directory
    std::string reason;
    std::function<bool(const fs::path&)> stillThere;
  } const cases[] = {
      {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "K_BAT.BAT").c_str(), 0644); },
       "Not a regular file", [](const fs::path& d) { return fs::is_fifo(d / "K_BAT.BAT"); }},
      {"a directory", [](const fs::path& d) { fs::create_directory(d / "K_BAT.BAT"); },
       "Is a directory", [](const fs::path& d) { return fs::is_directory(d / "K_BAT.BAT"); }},
      {"a link to a FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "fifo").c_str(), 0644);
         fs::create_symlink("fifo", d / "K_BAT.BAT");
       },
       "Not a regular file", [](const fs::path& d) { return fs::is_fifo(d / "fifo"); }},
      {"a link to a device",
       [](const fs::path& d) { fs::create_symlink("/dev/full", d / "K_BAT.BAT"); },
       "Not a regular file",
       [](const fs::path&) { return fs::is_character_file(fs::symlink_status("/dev/full")); }},
      {"a link to a directory",
       [](const fs::path& d) {
         fs::create_directory(d / "dir");
         fs::create_symlink("dir", d / "K_BAT.BAT");
       },
       "Is a directory", [](const fs::path& d) { return fs::is_empty(d / "dir"); }},
      {"a link to nothing", [](const fs::path& d) { fs::create_symlink("gone", d / "K_BAT.BAT"); },
       "No such file or directory",
       [](const fs::path& d) { return !fs::exists(fs::symlink_status(d / "gone")); }},
      {"a link to itself",
       [](const fs::path& d) { fs::create_symlink("K_BAT.BAT", d / "K_BAT.BAT"); },
       "Too many levels of symbolic links",
       [](const fs::path& d) { return fs::is_symlink(d / "K_BAT.BAT"); }},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    c.make(rig.dir.path());
    const Lines before = entries(rig.dir.path());
    FileResult rewritten = rig.files.rewrite("K_BAT.BAT", {"GAMES"});
    EXPECT_EQ(rewritten.error, "cannot write K_BAT.BAT: " + c.reason) << c.what;
    FileResult appended = rig.files.append("K_BAT.BAT", "GAMES");
    EXPECT_FALSE(appended) << c.what;
    EXPECT_NE(appended.error.find("K_BAT.BAT"), std::string::npos) << c.what;
    EXPECT_TRUE(c.stillThere(rig.dir.path())) << c.what;
    EXPECT_EQ(entries(rig.dir.path()), before) << c.what;
  }
}

}  // namespace
}  // namespace orbloft
