#include "platform/notify_command.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A script that writes what it was given, and whether it has a terminal or output.
std::filesystem::path recorder(const test::TempDir& dir) {
  const auto script = dir.path() / "notify";
  std::ofstream(script) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/told\"\n"
                           "printf '%s\\n' \"$#\" \"$1\" \"$2\" > \"$out\"\n"
                           "echo 'said on its output'\n"
                           "echo 'said on its errors' >&2\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

TEST(NotifyCommand, RunsTheProgramWithTheTitleAndTheTextAsTwoArguments) {
  test::TempDir dir;
  // Blanks, quotes and a semicolon reach it as they are: there is no shell in between.
  NotifyCommand(recorder(dir).string()).notify("ORB*LOFT reminder", "05/17  14:30: a; \"b\" $c");
  EXPECT_EQ(contentOf(dir.path() / "told"), "2\nORB*LOFT reminder\n05/17  14:30: a; \"b\" $c\n");
}

TEST(NotifyCommand, ASlowProgramIsEndedAfterThePatienceAndAMissingOneIsPassedOver) {
  test::TempDir dir;
  const auto script = dir.path() / "slow";
  std::ofstream(script) << "#!/bin/sh\nsleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const auto start = std::chrono::steady_clock::now();
  NotifyCommand(script.string(), 300ms).notify("title", "text");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 3s);
  // What it started is ended with it: gone, or dead and not yet reaped by its new parent.
  const std::string sleeper = contentOf(dir.path() / "child");
  const auto stat = "/proc/" + sleeper.substr(0, sleeper.find('\n')) + "/stat";
  EXPECT_TRUE(test::eventually(
      [&] {
        const std::string status = contentOf(stat);
        return status.empty() || status.find(") Z ") != std::string::npos;
      },
      2s));

  const auto before = std::chrono::steady_clock::now();
  NotifyCommand((dir.path() / "no such program").string()).notify("title", "text");
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

TEST(NotifyCommand, TakenFromTheEnvironmentWhenSet) {
  ::unsetenv("ORBLOFT_NOTIFY");
  EXPECT_FALSE(NotifyCommand::fromEnvironment().has_value());
  ::setenv("ORBLOFT_NOTIFY", "", 1);
  EXPECT_FALSE(NotifyCommand::fromEnvironment().has_value());
  ::setenv("ORBLOFT_NOTIFY", "notify-send", 1);
  EXPECT_TRUE(NotifyCommand::fromEnvironment().has_value());
  ::unsetenv("ORBLOFT_NOTIFY");
}

}  // namespace
}  // namespace orbloft
