#include "launcher/hand_off_channel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/hand_off.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;

// The channel is made in the session's runtime directory when that is one, else in the
// temporary directory (here /tmp); open to its owner alone; a new one for every launcher;
// gone with it.
TEST(HandOffChannel, EachLauncherHasADirectoryOfItsOwnThatNoOneElseMayEnter) {
  test::TempDir runtime;
  const std::string runtimeName = runtime.path().string();
  const std::string relative = "run";
  struct Case {
    const char* what;
    const char* runtimeDirectory;
    fs::path where;
  } const cases[] = {
      {"the runtime directory", runtimeName.c_str(), runtime.path()},
      {"no runtime directory", nullptr, "/tmp"},
      {"one that is not there", "/nonexistent-runtime", "/tmp"},
      {"a relative one", relative.c_str(), "/tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    fs::path made;
    {
      auto one = HandOffChannel::open({c.runtimeDirectory, nullptr}, problem);
      auto other = HandOffChannel::open({c.runtimeDirectory, nullptr}, problem);
      ASSERT_TRUE(one.has_value()) << problem;
      ASSERT_TRUE(other.has_value()) << problem;
      made = one->path();
      EXPECT_EQ(made.parent_path(), c.where);
      EXPECT_NE(made, other->path());
      struct stat info {};
      ASSERT_EQ(::lstat(made.c_str(), &info), 0);
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      EXPECT_EQ(info.st_mode & 07777, 0700u);
      std::ofstream(made / "K_BAT.BAT") << "GAMES\r\n";
    }
    EXPECT_FALSE(fs::exists(made));
  }
}

// What the launcher finds in the channel after K: nothing to run when K wrote nothing
// there, else the plan of what it wrote; clear() takes away what the last K left.
TEST(HandOffChannel, TheLauncherRunsWhatItsOwnKWroteThere) {
  std::string problem;
  auto channel = HandOffChannel::open({}, problem);
  ASSERT_TRUE(channel.has_value()) << problem;
  const fs::path file = channel->path() / "K_BAT.BAT";

  HandOffReading nothing = channel->read();
  ASSERT_TRUE(nothing.plan.has_value());
  EXPECT_TRUE(nothing.plan->commands.empty());
  EXPECT_FALSE(nothing.plan->shellAgain);

  ASSERT_TRUE(channel->directory().rewrite("K_BAT.BAT", {"GAMES   ", "K"}));
  HandOffReading games = channel->read();
  ASSERT_TRUE(games.plan.has_value());
  EXPECT_EQ(games.plan->commands, (std::vector<std::string>{"GAMES"}));
  EXPECT_TRUE(games.plan->shellAgain);

  EXPECT_TRUE(channel->clear());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(channel->clear());  // nothing there is nothing to take away
  EXPECT_TRUE(channel->read().plan->commands.empty());

  // What K could not have written is not run.
  std::ofstream(file, std::ios::binary) << std::string(70000, 'x');
  EXPECT_FALSE(channel->read().plan.has_value());
}

}  // namespace
}  // namespace orbloft
