#include "launcher/shell_end.h"

#include <sys/wait.h>

#include <cstring>

#include "common/exit_status.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kCannotStart = "cannot start ";
inline constexpr std::string_view kNotWritten =
    "K_BAT.BAT could not be written, so nothing in it is run.";
inline constexpr std::string_view kInitHint =
    "\"orbloft init\" copies the shipped menus into this directory.";

// The exit status of a program that exec could not start.
constexpr int kNotStarted = 127;

}  // namespace

ShellEnd judgeShellEnd(int waitStatus, bool mainMenuThere, std::string_view shell) {
  ShellEnd end;
  if (waitStatus == -1 || (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == kNotStarted)) {
    end.said.push_back(std::string(kCannotStart) + std::string(shell));
    return end;
  }
  if (WIFSIGNALED(waitStatus)) {
    int signal = WTERMSIG(waitStatus);
    end.restoreTerminal = true;
    end.said.push_back("K was ended by signal " + std::to_string(signal) + " (" +
                       strsignal(signal) + "); the terminal has been restored.");
    return end;
  }
  const int status = WEXITSTATUS(waitStatus);
  switch (status) {
    case kHandOffReady:
      end.runHandOff = true;
      return end;
    case kHandOffNotWritten:
      end.said.emplace_back(kNotWritten);
      break;
    case kStartUpStopped:  // K has said why on its screen
    case kFatalError:      // K has said why on standard error
      break;
    default:
      end.said.push_back("K ended with status " + std::to_string(status) + ".");
      return end;
  }
  // Start-up looked for the main menu and did not find it.
  if (status != kFatalError && !mainMenuThere) end.said.emplace_back(kInitHint);
  return end;
}

}  // namespace orbloft
