/*
 * Checks how the launcher judges the end of K: from the wait status and whether the main menu is
 * there it decides whether to run the hand-off, whether to restore the terminal, and what to say.
 * The wait statuses are put together by hand, so no program is started.
 */
#include "launcher/shell_end.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "common/exit_status.h"

namespace orbloft {
namespace {

// The wait status of a program that exited with `status`, or was ended by `signal`.
int exited(int status) {
  // The exit status sits in the high byte and the signal in the low one: exited(9) is 9 * 256 =
  // 2304 and killed(9) is 9, so the two cases with a 9 below stay apart.
  return W_EXITCODE(status, 0);
}
int killed(int signal) {
  return W_EXITCODE(0, signal);
}

TEST(ShellEnd, WhatTheLauncherDoesAndSaysAfterK) {
  using Lines = std::vector<std::string>;
  const std::string hint = "\"orbloft init\" copies the shipped menus into this directory.";
  const std::string notWritten = "K_BAT.BAT could not be written, so nothing in it is run.";
  struct Case {
    const char* what;
    // A value of -1 is no wait status but a start that failed; it is told in the same words as
    // status 127.
    int waitStatus;
    bool mainMenuThere;
    bool runHandOff;
    bool restoreTerminal;
    Lines said;
  } const cases[] = {
      {"hand-off ready", exited(kHandOffReady), true, true, false, {}},
      {"a menu missing: K said why", exited(kStartUpStopped), true, false, false, {}},
      {"the main menu missing", exited(kStartUpStopped), false, false, false, {hint}},
      {"K_BAT.BAT not written", exited(kHandOffNotWritten), true, false, false, {notWritten}},
      {"K_BAT.BAT not written, no main menu",
       exited(kHandOffNotWritten),
       false,
       false,
       false,
       {notWritten, hint}},
      // K said why on standard error; whether a menu is there is beside the point.
      {"a fatal error", exited(kFatalError), false, false, false, {}},
      {"another status", exited(9), false, false, false, {"K ended with status 9."}},
      {"K not started", -1, true, false, false, {"cannot start /opt/K"}},
      {"K not found by exec", exited(127), true, false, false, {"cannot start /opt/K"}},
      {"K killed",
       killed(SIGKILL),
       false,
       false,
       true,
       {"K was ended by signal 9 (Killed); the terminal has been restored."}},
  };
  for (const auto& c : cases) {
    ShellEnd end = judgeShellEnd(c.waitStatus, c.mainMenuThere, "/opt/K");
    EXPECT_EQ(end.runHandOff, c.runHandOff) << c.what;
    EXPECT_EQ(end.restoreTerminal, c.restoreTerminal) << c.what;
    EXPECT_EQ(end.said, c.said) << c.what;
  }
}

}  // namespace
}  // namespace orbloft
