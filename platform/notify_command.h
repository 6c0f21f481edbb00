// The user's notification command (ORBLOFT_NOTIFY): a program run for an announcement, with
// no shell in between, so that no text of a note is ever taken as a command.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orbloft {

// How long the program that announces waits for the command.
inline constexpr std::chrono::seconds kNotifyLimit{5};

// What became of one run of the command.
enum class NotifyEnd {
  kNotSet,      // ORBLOFT_NOTIFY unset or empty: nothing was run
  kEnded,       // it ran and ended within the limit
  kNotStarted,  // it could not be started (not found, not executable)
  kGivenUp,     // it was still running at the limit: it was ended
};

// Runs `program` (a path, or a name looked up on PATH) with the two arguments `title` and
// `text`, its standard input, output and error on /dev/null, in a process group of its own
// away from the terminal. Waits for it at most `limit`; one still running then is ended with
// its group. An empty program runs nothing.
NotifyEnd runNotifyCommand(const std::string& program, std::string_view title,
                           std::string_view text, std::chrono::milliseconds limit = kNotifyLimit);

// The command named by ORBLOFT_NOTIFY, or empty.
std::string notifyCommandSet();

}  // namespace orbloft
