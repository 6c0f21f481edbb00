#include "platform/notify_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/away_notices.h"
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

// A script of the test's directory, made executable.
std::string script(const test::TestRig& rig, const char* name, const std::string& body) {
  rig.writeBytes(name, "#!/bin/sh\n" + body);
  std::filesystem::permissions(rig.dir.path() / name, std::filesystem::perms::owner_all);
  return (rig.dir.path() / name).string();
}

// A notification command that records its arguments, one a line, and where its output went;
// it writes `got` whole, by a rename, once it is done.
std::string recordingCommand(const test::TestRig& rig) {
  const std::string got = (rig.dir.path() / "got").string();
  return script(rig, "notify",
                "{ printf '%s\\n' \"$#\" \"$@\"; readlink /proc/self/fd/2; } >\"" + got +
                    ".tmp\"\nmv \"" + got + ".tmp\" \"" + got + "\"\necho seen\n");
}

// ORBLOFT_NOTIFY is a program and its own arguments, split at blanks, with no shell: the
// title and the text come after its own arguments, as they are (a note's "$(...)" is text).
TEST(NotifyCommand, AProgramAndItsOwnArgumentsThenTheTitleAndTheText) {
  test::TestRig rig;
  const std::string command = recordingCommand(rig);
  struct Case {
    std::string value;
    std::string got;
  } const cases[] = {
      {command, "2\nORB*LOFT reminder\nDAILY APPT  14:30  $(touch x) `ls`\n/dev/null\n"},
      {command + " -u critical",
       "4\n-u\ncritical\nORB*LOFT reminder\nDAILY APPT  14:30  $(touch x) `ls`\n/dev/null\n"},
      {"  " + command + "\t-a  'quoted'  ",
       "4\n-a\n'quoted'\nORB*LOFT reminder\nDAILY APPT  14:30  $(touch x) `ls`\n/dev/null\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::filesystem::remove(rig.dir.path() / "got");
    const NotifyStart start =
        startNotifyCommand(c.value, "ORB*LOFT reminder", "DAILY APPT  14:30  $(touch x) `ls`");
    EXPECT_EQ(start.kind, NotifyStart::kStarted) << start.why;
    ASSERT_TRUE(test::eventually([&] { return rig.exists("got"); }, 5s));
    EXPECT_EQ(contents(rig.dir.path() / "got"), c.got);
    EXPECT_FALSE(rig.exists("x"));
  }
}

// Nothing waits for the command: it is started and left to a watch of its own, which ends
// it with its process group once its time is up and reaps it, also what the program
// started and left running when it ended itself. A descriptor given as `lasting` stays
// open until then, for a caller that must outlast it.
TEST(NotifyCommand, ItIsNeverWaitedForAndIsEndedWithItsGroupAtTheLimit) {
  struct Case {
    const char* what;
    const char* start;  // starts a child that outlives the limit, ends with "echo $$ $!"
    const char* end;    // what the program does then
  } const cases[] = {
      {"waits for what it started", "sleep 60 &\n", "wait\n"},
      {"leaves it behind, deaf to TERM", "(trap '' TERM HUP; exec sleep 60) &\n", "exit 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestRig rig;
    const std::string pids = (rig.dir.path() / "pids").string();
    const std::string hang =
        script(rig, "hang",
               std::string(c.start) + "echo $$ $! >\"" + pids + ".tmp\"\nmv \"" + pids +
                   ".tmp\" \"" + pids + "\"\n" + c.end);
    int lasting[2];
    ASSERT_EQ(::pipe2(lasting, O_CLOEXEC), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(startNotifyCommand(hang, "t", "x", 1500ms, lasting[1]).kind, NotifyStart::kStarted);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 500ms);
    ::close(lasting[1]);
    ASSERT_TRUE(test::eventually([&] { return rig.exists("pids"); }, 5s));
    std::istringstream read(contents(rig.dir.path() / "pids"));
    pid_t program = 0, child = 0;
    read >> program >> child;
    ASSERT_GT(child, 0);
    EXPECT_EQ(::kill(child, 0), 0);  // running while the caller goes on
    waitUntilClosed(lasting[0], 10s);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, 1400ms);
    EXPECT_LT(took, 5s);
    ::close(lasting[0]);
    // Ended with its group and reaped: neither the script nor what it started is left.
    EXPECT_TRUE(
        test::eventually([&] { return ::kill(program, 0) != 0 && ::kill(child, 0) != 0; }, 2s));
    if (::kill(child, 0) == 0) ::kill(child, SIGKILL);
  }
}

// Nothing set runs nothing; a program that cannot be started says so, at once.
TEST(NotifyCommand, NothingSetOrNothingToStart) {
  for (const char* value : {"", "   ", "\t"}) {
    EXPECT_EQ(startNotifyCommand(value, "t", "x").kind, NotifyStart::kNotSet) << value;
  }
  const auto started = std::chrono::steady_clock::now();
  for (const char* value : {"/nonexistent/notify-send", "no-such-notify-command-here -u low"}) {
    SCOPED_TRACE(value);
    const NotifyStart start = startNotifyCommand(value, "t", "x");
    EXPECT_EQ(start.kind, NotifyStart::kNotStarted);
    EXPECT_EQ(start.why, "No such file or directory");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
  EXPECT_EQ(
      notifyNotStartedLine("notify-send -u low", {NotifyStart::kNotStarted, "Permission denied"}),
      "ORBLOFT_NOTIFY: notify-send cannot be started: Permission denied");
}

// The program's notifier tells, once in its run, that the command cannot be started.
TEST(NotifyCommand, AProgramThatCannotBeStartedIsToldOnce) {
  const char* was = std::getenv("ORBLOFT_NOTIFY");
  const std::string kept = was != nullptr ? was : "";
  ::setenv("ORBLOFT_NOTIFY", "/nonexistent/notify-send -u critical", 1);
  SystemAwayNotice notice;
  EXPECT_EQ(
      notice.notify("t", "one"),
      "ORBLOFT_NOTIFY: /nonexistent/notify-send cannot be started: No such file or directory");
  EXPECT_EQ(notice.notify("t", "two"), "");
  if (was != nullptr) {
    ::setenv("ORBLOFT_NOTIFY", kept.c_str(), 1);
  } else {
    ::unsetenv("ORBLOFT_NOTIFY");
  }
}

}  // namespace
}  // namespace orbloft
