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
#include "tests/harness/failing_disk.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The user and group of no one: the other owner of a file, or the ordinary user that a
// write runs as, when the tests run as root.
constexpr uid_t kNobody = 65534;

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

// A link takes a write out of the directory only to a regular file of the user's own that
// its bits let the user write; and a file that its bits keep the user from writing is not
// replaced, even where the directory lets it be renamed over and even by root. Anything
// refused is left as it was, and the failed write says why. Each case runs in a child of
// its own, as root or as an ordinary user.
TEST(FileWrites, ALinkLeadsAWriteOnlyToAFileOfTheUsersOwnThatItMayWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner is made only by root";
  constexpr uid_t kRoot = 0;
  struct Case {
    const char* what;
    uid_t writer;         // who writes
    bool link;            // K_APT.DAT and K_APT.JRN are links to a file elsewhere
    uid_t owner;          // whose the file is
    mode_t mode;          // its permission bits
    std::string refusal;  // why the rewrite is refused, or empty when it goes through
    std::string journal;  // why the journal's append is
  } const cases[] = {
      {"root, a link to a read-only file of another owner", kRoot, true, kNobody, 0444,
       "it is a link to a file of another owner", "it links to another owner's file"},
      {"root, a link to a writable file of another owner", kRoot, true, kNobody, 0666,
       "it is a link to a file of another owner", "it links to another owner's file"},
      {"a user, a link to root's file that all may write", kNobody, true, kRoot, 0666,
       "it is a link to a file of another owner", "it links to another owner's file"},
      {"root, a link to a read-only file of root's", kRoot, true, kRoot, 0444,
       "it is a link to a read-only file", "it links to a read-only file"},
      {"a user, a link to a read-only file of the user's", kNobody, true, kNobody, 0444,
       "it is a link to a read-only file", "it links to a read-only file"},
      {"a user, a link to a file of the user's", kNobody, true, kNobody, 0640, "", ""},
      {"root, a read-only file of root's in the directory", kRoot, false, kRoot, 0444,
       "it is read-only", "it is read-only"},
      {"a user, a read-only file of the user's in the directory", kNobody, false, kNobody, 0444,
       "it is read-only", "it is read-only"},
      {"root, another owner's file in the directory, writable by its owner", kRoot, false, kNobody,
       0644, "", ""},
      // A rewrite, which renames a new file over it, would make it the writer's; an append
      // keeps its owner.
      {"a user, root's file that all may write, in the directory", kNobody, false, kRoot, 0666,
       "it is a file of another owner", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestRig rig;
    test::TempDir elsewhere;
    // Both directories are shared: anyone may make and rename files in them.
    fs::permissions(rig.dir.path(), fs::perms::all);
    fs::permissions(elsewhere.path(), fs::perms::all);
    const fs::path file = c.link ? elsewhere.path() / "appointments" : rig.dir.path() / "K_APT.DAT";
    std::ofstream(file) << "old\r\n";
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.link) {
      // The links are the writer's own.
      for (const char* name : {"K_APT.DAT", "K_APT.JRN"}) {
        fs::create_symlink(file, rig.dir.path() / name);
        ASSERT_EQ(::lchown((rig.dir.path() / name).c_str(), c.writer, c.writer), 0);
      }
    } else {
      fs::copy_file(file, rig.dir.path() / "K_APT.JRN", fs::copy_options::copy_symlinks);
      ASSERT_EQ(::chown((rig.dir.path() / "K_APT.JRN").c_str(), c.owner, c.owner), 0);
    }
    const Lines before = entries(rig.dir.path());
    test::inChildProcess([&] {
      if (c.writer != kRoot) {
        ASSERT_EQ(::setgid(c.writer), 0);
        ASSERT_EQ(::setuid(c.writer), 0);
      }
      FileResult rewritten = rig.files.rewrite("K_APT.DAT", {"new"});
      FileResult appended = rig.files.append("K_APT.JRN", "more");
      EXPECT_EQ(rewritten.error, c.refusal.empty() ? "" : "Not replacing K_APT.DAT: " + c.refusal);
      EXPECT_EQ(appended.error, c.journal.empty() ? "" : "Not adding to K_APT.JRN: " + c.journal);
      // The shell's alert box shows the journal's refusal whole.
      EXPECT_LE(appended.error.size(), 58u);
    });
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(entries(rig.dir.path()), before);
    if (c.link) {
      EXPECT_TRUE(fs::is_symlink(rig.dir.path() / "K_APT.DAT"));
      EXPECT_EQ(entries(elsewhere.path()), (Lines{"appointments"}));
      EXPECT_EQ(rig.readBytes("K_APT.DAT"), c.refusal.empty() ? "new\r\nmore\r\n" : "old\r\n");
    } else {
      EXPECT_EQ(rig.readBytes("K_APT.DAT"), c.refusal.empty() ? "new\r\n" : "old\r\n");
      EXPECT_EQ(rig.readBytes("K_APT.JRN"), c.journal.empty() ? "old\r\nmore\r\n" : "old\r\n");
    }
  }
}

// Every file the programs rewrite or add to is held to the same rule, and a link is
// followed only when the link itself is the writer's too (as the kernel's protected links
// rule has it): root starting the programs in another user's directory never writes
// through that user's link, even to a file of root's own, and a user never writes through
// root's link to the user's file. Each case writes in a child, as root or as the user.
TEST(FileWrites, NoFileIsWrittenThroughALinkOfAnotherOwnerOrToAFileOfAnotherOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner is made only by root";
  constexpr uid_t kRoot = 0;
  // Where the links in the directory lead: to the file, or on through a link of `hopOwner`
  // elsewhere, which leads to the file or to the directory holding it.
  enum Hop { kStraight, kThroughLink, kThroughDirectory };
  struct Case {
    const char* what;
    uid_t writer;
    uid_t linkOwner;
    uid_t fileOwner;
    std::string refusal;  // of each rewrite
    std::string journal;  // of the journal's append
    Hop hop = kStraight;
    uid_t hopOwner = kRoot;
  } const cases[] = {
      {"root, its own link to another owner's file", kRoot, kRoot, kNobody,
       "it is a link to a file of another owner", "it links to another owner's file"},
      {"root, another user's link to a file of root's", kRoot, kNobody, kRoot,
       "it is a link of another owner", "it is another owner's link"},
      {"root, another user's link to that user's file", kRoot, kNobody, kNobody,
       "it is a link of another owner", "it is another owner's link"},
      {"a user, root's link to a file of the user's", kNobody, kRoot, kNobody,
       "it is a link of another owner", "it is another owner's link"},
      // The writer's own link, on through another user's link: that user chooses the file.
      {"root, its own link on through another user's link to a file of root's", kRoot, kRoot, kRoot,
       "it leads through a link of another owner", "it leads through another's link", kThroughLink,
       kNobody},
      {"root, its own link through another user's link to root's directory", kRoot, kRoot, kRoot,
       "it leads through a link of another owner", "it leads through another's link",
       kThroughDirectory, kNobody},
      {"a user, own link on through root's link to root's file", kNobody, kNobody, kRoot,
       "it is a link to a file of another owner", "it links to another owner's file", kThroughLink,
       kRoot},
  };
  const char* const rewritten[] = {"K_BAT.BAT", "K_MAIN.DAT", "K_GAMES.DAT",
                                   "GAMES.BAT", "K_APT.DAT",  "CALENDAR.ICS"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestRig rig;
    test::TempDir elsewhere;
    fs::permissions(rig.dir.path(), fs::perms::all);
    fs::permissions(elsewhere.path(), fs::perms::all);
    const fs::path file = elsewhere.path() / "passwd";
    std::ofstream(file) << "root:x:0:0\n";
    ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    Lines there{"passwd"};
    fs::path leadsTo = file;
    if (c.hop != kStraight) {
      const fs::path hop = elsewhere.path() / "hop";
      fs::create_symlink(c.hop == kThroughLink ? file : elsewhere.path(), hop);
      ASSERT_EQ(::lchown(hop.c_str(), c.hopOwner, c.hopOwner), 0);
      leadsTo = c.hop == kThroughLink ? hop : hop / "passwd";
      there = {"hop", "passwd"};
    }
    std::vector<std::string> names(std::begin(rewritten), std::end(rewritten));
    names.emplace_back("K_APT.JRN");
    for (const auto& name : names) {
      fs::create_symlink(leadsTo, rig.dir.path() / name);
      ASSERT_EQ(::lchown((rig.dir.path() / name).c_str(), c.linkOwner, c.linkOwner), 0);
    }
    test::inChildProcess([&] {
      if (c.writer != kRoot) {
        ASSERT_EQ(::setgid(c.writer), 0);
        ASSERT_EQ(::setuid(c.writer), 0);
      }
      for (const char* name : rewritten) {
        EXPECT_EQ(rig.files.rewrite(name, {"GAMES   ", "K"}, Flush::kLeftToSystem).error,
                  "Not replacing " + std::string(name) + ": " + c.refusal);
      }
      FileResult appended = rig.files.append("K_APT.JRN", "Appt trig");
      EXPECT_EQ(appended.error, "Not adding to K_APT.JRN: " + c.journal);
      EXPECT_LE(appended.error.size(), 58u);
    });
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), "root:x:0:0\n");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries(rig.dir.path()), names);
    EXPECT_EQ(entries(elsewhere.path()), there);
  }
}

// Links on the way that the writer or root made are followed as the writer's own: a user's
// link that leads on through root's link (as /var/run leads to /run) to a file of the
// user's is written through.
TEST(FileWrites, ALinkOfTheWritersOwnLeadsOnThroughRootsLinks) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner is made only by root";
  test::TestRig rig;
  test::TempDir elsewhere;
  fs::permissions(rig.dir.path(), fs::perms::all);
  fs::permissions(elsewhere.path(), fs::perms::all);
  fs::create_directory(elsewhere.path() / "real");
  ASSERT_EQ(::chown((elsewhere.path() / "real").c_str(), kNobody, kNobody), 0);
  const fs::path file = elsewhere.path() / "real" / "appointments";
  std::ofstream(file) << "old\r\n";
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  fs::create_symlink("real", elsewhere.path() / "run");
  fs::create_symlink(elsewhere.path() / "run" / "appointments", elsewhere.path() / "hop");
  for (const char* name : {"K_APT.DAT", "K_APT.JRN"}) {
    fs::create_symlink(elsewhere.path() / "hop", rig.dir.path() / name);
    ASSERT_EQ(::lchown((rig.dir.path() / name).c_str(), kNobody, kNobody), 0);
  }
  test::inChildProcess([&] {
    ASSERT_EQ(::setgid(kNobody), 0);
    ASSERT_EQ(::setuid(kNobody), 0);
    EXPECT_EQ(rig.files.rewrite("K_APT.DAT", {"new"}).error, "");
    EXPECT_EQ(rig.files.append("K_APT.JRN", "more").error, "");
  });
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "new\r\nmore\r\n");
  EXPECT_TRUE(fs::is_symlink(rig.dir.path() / "K_APT.DAT"));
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
