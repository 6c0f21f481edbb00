// The user's notification command (ORBLOFT_NOTIFY): a program and its own arguments, split at
// blanks, run for an announcement with the title and the text after them, with no shell in
// between, so that no text of a note is ever taken as a command. Nothing waits for it: it
// is started in a process group of its own, away from the terminal, under a watch of its
// own that reaps it when it ends and ends it with its group once its time is up.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

// How long the command may run before it is ended with its group.
inline constexpr std::chrono::seconds kNotifyLimit{10};

// What became of starting the command.
struct NotifyStart {
  enum Kind {
    kNotSet,      // ORBLOFT_NOTIFY unset, empty or blank: nothing was run
    kStarted,     // it runs, or has run already
    kNotStarted,  // it could not be started (not found, not executable)
  };
  Kind kind = kNotSet;
  std::string why;  // for kNotStarted: the system's words
};

// The words of a command as ORBLOFT_NOTIFY gives it: the program and its own arguments,
// split at blanks (spaces and tabs).
std::vector<std::string> notifyCommandWords(std::string_view command);

// Starts `command` (ORBLOFT_NOTIFY's value) with `title` and `text` after its own arguments
// (each printable: common/printable_text.h), its standard input, output and error on
// /dev/null, and returns once it has been started (or could not be): it is never waited
// for. A watch process of its own, outside the terminal's session, reaps it when it ends and
// ends it with its process group after `limit`. `lasting`, when one is given, is a
// descriptor that the watch holds open until the command has ended, so that a caller that
// must outlast its notifications can wait for the other end to close.
NotifyStart startNotifyCommand(std::string_view command, std::string_view title,
                               std::string_view text,
                               std::chrono::milliseconds limit = kNotifyLimit, int lasting = -1);

// Waits until every other end of the pipe whose reading end is `fd` has been closed (the
// watches given it as `lasting` have ended), or `limit` has passed.
void waitUntilClosed(int fd, std::chrono::milliseconds limit);

// The command named by ORBLOFT_NOTIFY, or empty.
std::string notifyCommandSet();

// The line that says, once, that the command could not be started.
std::string notifyNotStartedLine(std::string_view command, const NotifyStart& start);

}  // namespace orbloft
