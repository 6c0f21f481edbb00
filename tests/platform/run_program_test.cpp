#include "platform/run_program.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "common/exit_status.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

// Runs `program` as a program of the system runs, on a terminal of its own (a pty), in a
// child; gives the child's wait status.
int statusOnTerminal(int (*program)(Platform&)) {
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    ::setenv("TERM", "xterm", 1);
    ::_exit(runOnTerminal("test", program));
  }
  // What the program draws is read and dropped, so that it never waits on a full terminal.
  int status = 0;
  test::eventually(
      [&] {
        char buffer[4096];
        while (::read(master, buffer, sizeof buffer) > 0) {
        }
        return ::waitpid(child, &status, WNOHANG) == child;
      },
      std::chrono::seconds(10));
  ::close(master);
  return status;
}

// A request to end that comes after the program's last key wait (while K writes K_BAT.BAT,
// as it hands a program over) still ends it by that signal once it has returned, so that
// the launcher runs nothing of it; a program that returns with none ends with its status.
TEST(RunProgram, ARequestToEndAfterTheLastKeyWaitEndsTheProgramByIt) {
  struct Case {
    const char* what;
    int (*program)(Platform&);
    bool signalled;
    int number;  // the signal, or the exit status
  } const cases[] = {
      {"SIGTERM while the hand-off is written",
       [](Platform&) {
         ::kill(::getpid(), SIGTERM);
         return kHandOffReady;
       },
       true, SIGTERM},
      {"SIGHUP",
       [](Platform&) {
         ::kill(::getpid(), SIGHUP);
         return kHandOffReady;
       },
       true, SIGHUP},
      {"no request", [](Platform&) { return kHandOffNotWritten; }, false, kHandOffNotWritten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int status = statusOnTerminal(c.program);
    if (c.signalled) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "ended with status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), c.number);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.number);
    }
  }
}

}  // namespace
}  // namespace orbloft
