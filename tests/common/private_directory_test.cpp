#include "common/private_directory.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/failing_disk.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The user and group of no one: the other user, or the ordinary user that a test runs as,
// when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr uid_t kRoot = 0;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A directory of `owner` with these bits, in `parent`.
fs::path directoryOf(const fs::path& parent, const char* name, uid_t owner, mode_t mode) {
  const fs::path made = parent / name;
  fs::create_directory(made);
  EXPECT_EQ(::chown(made.c_str(), owner, owner), 0);
  EXPECT_EQ(::chmod(made.c_str(), mode), 0);
  return made;
}

// Changes the process to uid and gid `user`, as `setpriv --reuid --regid --clear-groups`.
void becomeUser(uid_t user) {
  if (user == ::geteuid()) return;
  ASSERT_EQ(::setgroups(0, nullptr), 0);
  ASSERT_EQ(::setgid(user), 0);
  ASSERT_EQ(::setuid(user), 0);
}

// A private directory is made only where no one else can rename it: the runtime directory
// when it is the user's own and others may not write it but under the sticky bit (after
// su it is another user's), else the temporary directory when it is the user's or root's
// and safe in the same way, else /tmp. Each case runs in a child, as root or as an
// ordinary user; the directory made is 0700 and the user's.
TEST(PrivateDirectory, ItIsMadeOnlyWhereNoOneElseCanRenameWhatIsInIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "directories of another owner are made only by root";
  enum Where { kRuntime, kTemporary, kTmp };
  struct Case {
    const char* what;
    uid_t user;  // who makes the directory
    std::optional<uid_t> runtimeOwner;
    mode_t runtimeMode;
    std::optional<uid_t> temporaryOwner;
    mode_t temporaryMode;
    Where where;
    // The directory that holds both.
    uid_t placesOwner = kRoot;
    mode_t placesMode = 0701;
  } const cases[] = {
      {"the user's runtime directory", kRoot, kRoot, 0700, kRoot, 0700, kRuntime},
      {"a user's own, as that user", kNobody, kNobody, 0700, kNobody, 0700, kRuntime},
      {"a runtime directory all may write, with the sticky bit", kRoot, kRoot, 01777, kRoot, 0700,
       kRuntime},
      {"a runtime directory all may write", kRoot, kRoot, 0777, kRoot, 0700, kTemporary},
      {"a runtime directory its group may write", kRoot, kRoot, 0770, kRoot, 0700, kTemporary},
      {"another user's runtime directory, as root", kRoot, kNobody, 0700, kRoot, 0700, kTemporary},
      {"root's runtime directory, after su to a user", kNobody, kRoot, 0700, kNobody, 0700,
       kTemporary},
      {"root's runtime directory all may write, sticky, after su", kNobody, kRoot, 01777, kNobody,
       0700, kTemporary},
      {"no runtime directory", kRoot, std::nullopt, 0, kRoot, 0700, kTemporary},
      {"a temporary directory all may write", kRoot, std::nullopt, 0, kRoot, 0777, kTmp},
      {"root's shared temporary directory, for a user", kNobody, std::nullopt, 0, kRoot, 01777,
       kTemporary},
      {"another user's shared temporary directory", kRoot, std::nullopt, 0, kNobody, 01777, kTmp},
      {"neither", kNobody, kRoot, 0777, kNobody, 0777, kTmp},
      // Another user who may rename a directory on the way to the place may put one of
      // their own there, and what is handed on by its path is theirs.
      {"the user's own in a directory all may write", kNobody, std::nullopt, 0, kNobody, 0700, kTmp,
       kRoot, 0777},
      {"both in a directory its group may write", kRoot, kRoot, 0700, kRoot, 0700, kTmp, kRoot,
       0771},
      {"root's in a directory of another user", kRoot, std::nullopt, 0, kRoot, 0700, kTmp, kNobody,
       0755},
      {"the user's own in one all may write under the sticky bit", kNobody, std::nullopt, 0,
       kNobody, 0700, kTemporary, kRoot, 01777},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir places;
    ASSERT_EQ(::chown(places.path().c_str(), c.placesOwner, c.placesOwner), 0);
    ASSERT_EQ(::chmod(places.path().c_str(), c.placesMode), 0);
    const std::optional<fs::path> runtime =
        c.runtimeOwner
            ? std::optional(directoryOf(places.path(), "run", *c.runtimeOwner, c.runtimeMode))
            : std::nullopt;
    const fs::path temporary =
        directoryOf(places.path(), "tmp", c.temporaryOwner.value_or(kRoot), c.temporaryMode);
    const std::string runtimeName = runtime ? runtime->string() : "";
    const std::string temporaryName = temporary.string();
    const fs::path expected = c.where == kRuntime     ? *runtime
                              : c.where == kTemporary ? temporary
                                                      : fs::path("/tmp");
    test::inChildProcess([&] {
      becomeUser(c.user);
      std::string problem;
      auto made = PrivateDirectory::make(
          "orbloft-test-place", {runtime ? runtimeName.c_str() : nullptr, temporaryName.c_str()},
          problem);
      ASSERT_TRUE(made.has_value()) << problem;
      EXPECT_EQ(made->path().parent_path(), expected);
      struct stat info {};
      ASSERT_EQ(::lstat(made->path().c_str(), &info), 0);
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      EXPECT_EQ(info.st_uid, c.user);
      EXPECT_EQ(info.st_mode & 07777, 0700u);
      EXPECT_TRUE(made->check());
    });
  }
}

// What is written and read through the directory goes to the directory held, whatever is
// renamed meanwhile: another user who renames it away and puts one of their own under its
// name, holding K_BAT.BAT as a link to a file of the victim's, reaches nothing. The one who
// made it then removes what it holds and leaves the other's directory alone.
TEST(PrivateDirectory, ADirectorySwappedInUnderItsNameIsNeverWrittenOrRead) {
  test::TempDir place;
  test::TempDir elsewhere;
  const fs::path victim = elsewhere.path() / "victim";
  std::ofstream(victim) << "precious\n";
  std::string problem;
  auto made = PrivateDirectory::make("orbloft-test-swap", {place.path().c_str(), nullptr}, problem);
  ASSERT_TRUE(made.has_value()) << problem;
  // K's side: the descriptor inherited.
  PrivateDirectory inherited = PrivateDirectory::adopt(::dup(made->descriptor()));
  const fs::path name = made->path();
  const fs::path stolen = place.path() / "stolen";
  fs::rename(name, stolen);
  fs::create_directory(name);
  fs::create_symlink(victim, name / "K_BAT.BAT");
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown((name / "K_BAT.BAT").c_str(), kNobody, kNobody), 0);
  }

  ASSERT_TRUE(inherited.rewrite("K_BAT.BAT", {"GAMES   ", "K"}));
  EXPECT_EQ(contents(victim), "precious\n");
  EXPECT_EQ(contents(stolen / "K_BAT.BAT"), "GAMES   \r\nK\r\n");
  auto read = made->read("K_BAT.BAT", ReadLimits{});
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, (Lines{"GAMES   ", "K"}));
  EXPECT_TRUE(made->holds("K_BAT.BAT", {"GAMES   ", "K"}));

  made.reset();
  EXPECT_TRUE(fs::is_symlink(name / "K_BAT.BAT"));
  EXPECT_EQ(contents(victim), "precious\n");
  EXPECT_FALSE(fs::exists(stolen / "K_BAT.BAT"));
}

// A descriptor handed over is used only while it holds a directory of the user's that no one
// else may enter; otherwise every write fails saying why, and nothing is read from it.
TEST(PrivateDirectory, AnAdoptedDescriptorIsUsedOnlyWhileItHoldsAPrivateDirectory) {
  test::TempDir place;
  const fs::path file = place.path() / "file";
  std::ofstream(file) << "x\n";
  struct Case {
    const char* what;
    std::function<int()> descriptor;
    std::string why;  // empty: it is private
  } const cases[] = {
      {"a private directory of the user's",
       [&] {
         return ::open(directoryOf(place.path(), "own", ::geteuid(), 0700).c_str(),
                       O_RDONLY | O_DIRECTORY);
       },
       ""},
      {"a directory others may enter",
       [&] {
         return ::open(directoryOf(place.path(), "open", ::geteuid(), 0755).c_str(),
                       O_RDONLY | O_DIRECTORY);
       },
       "its directory is open to others (mode 0755)"},
      {"a file", [&] { return ::open(file.c_str(), O_RDONLY); }, "its directory is not one"},
      {"a descriptor not open", [] { return 999; }, "Bad file descriptor"},
      {"no descriptor", [] { return -1; }, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateDirectory directory = PrivateDirectory::adopt(c.descriptor());
    const FileResult written = directory.rewrite("K_BAT.BAT", {"GAMES"});
    EXPECT_EQ(written.error, c.why.empty() ? "" : "cannot write K_BAT.BAT: " + c.why);
    EXPECT_EQ(directory.read("K_BAT.BAT", ReadLimits{}).has_value(), c.why.empty());
    EXPECT_EQ(directory.holds("K_BAT.BAT", {"GAMES"}), c.why.empty());
    // It is closed on exec: no program started inherits it.
    if (directory.descriptor() >= 0 && directory.descriptor() != 999) {
      EXPECT_EQ(::fcntl(directory.descriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    }
  }
  if (::geteuid() == 0) {
    SCOPED_TRACE("another user's directory");
    const fs::path other = directoryOf(place.path(), "other", kNobody, 0700);
    PrivateDirectory directory = PrivateDirectory::adopt(::open(other.c_str(), O_RDONLY));
    EXPECT_EQ(directory.rewrite("K_BAT.BAT", {"GAMES"}).error,
              "cannot write K_BAT.BAT: its directory is another user's");
    EXPECT_FALSE(fs::exists(other / "K_BAT.BAT"));
  }
}

// Only a regular file is read; a link in the directory, or a FIFO, is not followed or
// opened, and a name that is a path is refused.
TEST(PrivateDirectory, OnlyItsOwnRegularFilesAreRead) {
  test::TempDir place;
  test::TempDir elsewhere;
  std::ofstream(elsewhere.path() / "target") << "GAMES\r\n";
  std::string problem;
  auto made = PrivateDirectory::make("orbloft-test-read", {place.path().c_str(), nullptr}, problem);
  ASSERT_TRUE(made.has_value()) << problem;
  fs::create_symlink(elsewhere.path() / "target", made->path() / "LINK");
  ASSERT_EQ(::mkfifo((made->path() / "FIFO").c_str(), 0600), 0);
  std::ofstream(made->path() / "FILE") << "GAMES\r\n";
  EXPECT_FALSE(made->read("LINK", ReadLimits{}).has_value());
  EXPECT_FALSE(made->read("FIFO", ReadLimits{}).has_value());
  EXPECT_TRUE(made->read("FILE", ReadLimits{}).has_value());
  EXPECT_FALSE(made->read("../" + made->path().filename().string() + "/FILE", ReadLimits{}));
  EXPECT_TRUE(made->has("LINK"));
  // A rewrite replaces the link itself, never what it leads to.
  ASSERT_TRUE(made->rewrite("LINK", {"K"}));
  EXPECT_EQ(contents(elsewhere.path() / "target"), "GAMES\r\n");
  EXPECT_FALSE(fs::is_symlink(made->path() / "LINK"));
  EXPECT_TRUE(made->erase("LINK"));
  EXPECT_TRUE(made->erase("LINK"));  // what is not there is no failure
  EXPECT_FALSE(made->has("LINK"));
}

// The directories of a prefix whose maker is gone (killed, so that nothing removed them)
// are removed when the next one of that prefix is made there; one whose maker is alive
// stays, and so does one of another user's.
TEST(PrivateDirectory, ThoseWhoseMakerIsGoneAreRemovedAtTheNextMaking) {
  test::TempDir place;
  const PrivatePlaces places{place.path().c_str(), nullptr};
  // A child that makes one, tells its name, and then ends at once, or lives until it is
  // killed; either way nothing of it removes what it made.
  auto makeInChild = [&](bool lives, std::string& name) {
    int told[2];
    EXPECT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(told[0]);
      std::string problem;
      auto made = PrivateDirectory::make("orbloft-test-gone", places, problem);
      const std::string madeName = made ? made->path().filename().string() : "";
      [[maybe_unused]] ssize_t written = ::write(told[1], madeName.data(), madeName.size());
      ::close(told[1]);
      while (lives) ::pause();
      ::_exit(0);
    }
    ::close(told[1]);
    char buffer[256];
    const ssize_t n = ::read(told[0], buffer, sizeof buffer);
    ::close(told[0]);
    name.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    return child;
  };
  std::string goneName, liveName;
  const pid_t live = makeInChild(true, liveName);
  ::waitpid(makeInChild(false, goneName), nullptr, 0);
  ASSERT_FALSE(goneName.empty());
  ASSERT_FALSE(liveName.empty());
  ASSERT_TRUE(fs::is_directory(place.path() / goneName));
  if (::geteuid() == 0) directoryOf(place.path(), "orbloft-test-gone-other", kNobody, 0700);

  std::string problem;
  auto made = PrivateDirectory::make("orbloft-test-gone", places, problem);
  ASSERT_TRUE(made.has_value()) << problem;
  EXPECT_FALSE(fs::exists(place.path() / goneName));
  EXPECT_TRUE(fs::is_directory(place.path() / liveName));
  if (::geteuid() == 0) {
    EXPECT_TRUE(fs::is_directory(place.path() / "orbloft-test-gone-other"));
  }
  ::kill(live, SIGKILL);
  ::waitpid(live, nullptr, 0);
}

}  // namespace
}  // namespace orbloft
