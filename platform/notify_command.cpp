#include "platform/notify_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/child_process.h"

namespace orbloft {

namespace {

constexpr std::chrono::milliseconds kPoll{10};

}  // namespace

std::optional<NotifyCommand> NotifyCommand::fromEnvironment() {
  const char* program = std::getenv(std::string(kNotifyVariable).c_str());
  if (program == nullptr || *program == '\0') return std::nullopt;
  return NotifyCommand(program);
}

void NotifyCommand::notify(std::string_view title, std::string_view text) {
  const std::vector<std::string> arguments = {program_, std::string(title), std::string(text)};
  std::vector<char*> argv = execArray(arguments);
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);  // away from the terminal's foreground group: no key reaches it
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    ::dup2(nothing, STDERR_FILENO);
    resetSignalsInChild();
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(nothing);
  if (child < 0) return;
  ::setpgid(child, child);  // as the child does, whichever of the two runs first
  const auto deadline = std::chrono::steady_clock::now() + patience_;
  for (;;) {
    const pid_t ended = ::waitpid(child, nullptr, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) return;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPoll);
  }
  // Too slow: it and whatever it started are ended, and it is reaped.
  ::kill(-child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace orbloft
