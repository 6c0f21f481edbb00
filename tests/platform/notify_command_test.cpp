/*
 * Runs small shell scripts through runNotifyCommand and checks the NotifyEnd it returns against
 * what the scripts recorded. The scripts write into the rig's directory, which the tests read once
 * the call has returned. Between them the tests cover a command that ends by itself, one stopped
 * at its time limit, and ones that never start.
 */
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

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A notification command that records its arguments, one a line, and where its output went.
std::string recordingCommand(const test::TestRig& rig) {
  const auto script = rig.dir.path() / "notify";
  // The count in $# comes first, so a text split at its blanks would show as a number other than
  // 2. Only standard output goes to the file, so readlink reports the standard error it inherited
  // from the script.
  rig.writeBytes("notify", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >\"" +
                               (rig.dir.path() / "got").string() +
                               "\"\nreadlink /proc/self/fd/2 >>\"" +
                               (rig.dir.path() / "got").string() + "\"\necho seen\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script.string();
}

TEST(NotifyCommand, RunsWithTheTwoArgumentsAndNoShell) {
  test::TestRig rig;
  const std::string command = recordingCommand(rig);
  EXPECT_EQ(runNotifyCommand(command, "ORB*LOFT reminder", "DAILY APPT  14:30  $(touch x) `ls`"),
            NotifyEnd::kEnded);
  EXPECT_EQ(contents(rig.dir.path() / "got"),
            "2\nORB*LOFT reminder\nDAILY APPT  14:30  $(touch x) `ls`\n/dev/null\n");
  EXPECT_FALSE(rig.exists("x"));
}

TEST(NotifyCommand, OneThatHangsIsEndedAtTheLimit) {
  test::TestRig rig;
  const auto script = rig.dir.path() / "hang";
  // exec keeps the process number, so the pid the shell writes is also that of the sleep.
  rig.writeBytes(
      "hang", "#!/bin/sh\necho $$ >\"" + (rig.dir.path() / "pid").string() + "\"\nexec sleep 60\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runNotifyCommand(script.string(), "t", "x", 300ms), NotifyEnd::kGivenUp);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 3s);
  pid_t pid = std::stoi(contents(rig.dir.path() / "pid"));
  // Signal 0 only asks whether the process exists, and a zombie still does, so failure here means
  // the child was waited for too.
  EXPECT_NE(::kill(pid, 0), 0);  // ended and reaped
}

TEST(NotifyCommand, NothingSetOrNothingToRun) {
  EXPECT_EQ(runNotifyCommand("", "t", "x"), NotifyEnd::kNotSet);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runNotifyCommand("/nonexistent/notify-send", "t", "x"), NotifyEnd::kNotStarted);
  EXPECT_EQ(runNotifyCommand("no-such-notify-command-here", "t", "x"), NotifyEnd::kNotStarted);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

}  // namespace
}  // namespace orbloft
