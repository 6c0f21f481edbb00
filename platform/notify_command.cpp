#include "platform/notify_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "common/away_notice.h"
#include "common/printable_text.h"
#include "platform/child_process.h"

namespace orbloft {

namespace {

// Waits for the child's end up to `limit`: on a pidfd, which wakes at the end alone, so that
// no other child and no signal of ours is in the way.
bool endedWithin(pid_t child, std::chrono::milliseconds limit) {
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (pidfd >= 0) {
    struct pollfd ended = {pidfd, POLLIN, 0};
    auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
      auto left =
          std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      int woken = ::poll(&ended, 1, static_cast<int>(left.count()));
      if (woken > 0 || (woken < 0 && errno != EINTR)) break;
    }
    ::close(pidfd);
  }
  int status = 0;
  return ::waitpid(child, &status, WNOHANG) == child;
}

}  // namespace

std::string notifyCommandSet() {
  const char* set = std::getenv(kNotifyVariable);
  return set != nullptr ? set : "";
}

NotifyEnd runNotifyCommand(const std::string& program, std::string_view title,
                           std::string_view text, std::chrono::milliseconds limit) {
  if (program.empty()) return NotifyEnd::kNotSet;
  // The text quotes a note: the program is given it printable, in the locale's form.
  std::vector<std::string> arguments{program, printableText(title), printableText(text)};
  std::vector<char*> argv = execArray(arguments);
  // The child tells its failure to start through a pipe that the exec closes.
  int failed[2];
  if (::pipe2(failed, O_CLOEXEC) != 0) return NotifyEnd::kNotStarted;
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    resetSignalsInChild();
    int nothing = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(nothing, fd);
    ::execvp(argv[0], argv.data());
    char byte = 1;
    [[maybe_unused]] ssize_t told = ::write(failed[1], &byte, 1);
    ::_exit(127);
  }
  ::close(failed[1]);
  if (child < 0) {
    ::close(failed[0]);
    return NotifyEnd::kNotStarted;
  }
  ::setpgid(child, child);
  char byte = 0;
  ssize_t told;
  do {
    told = ::read(failed[0], &byte, 1);
  } while (told < 0 && errno == EINTR);
  ::close(failed[0]);
  bool ended = endedWithin(child, limit);
  if (!ended) {
    ::kill(-child, SIGKILL);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return NotifyEnd::kGivenUp;
  }
  return told == 1 ? NotifyEnd::kNotStarted : NotifyEnd::kEnded;
}

}  // namespace orbloft
