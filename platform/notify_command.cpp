#include "platform/notify_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "common/away_notice.h"
#include "common/printable_text.h"
#include "platform/child_process.h"

namespace orbloft {

namespace {

// How long the starter waits to learn whether the program could be started: the time an
// exec takes, not the program's.
constexpr int kStartTellsWithinMs = 2000;
// The descriptors the watch keeps: the start's report and the caller's `lasting`.
constexpr int kReportFd = 3;
constexpr int kLastingFd = 4;

// Waits for the child's end up to `limit`: on a pidfd, which wakes at the end alone.
bool endedWithin(pid_t child, std::chrono::milliseconds limit) {
  int status = 0;
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (::waitpid(child, &status, WNOHANG) == child) break;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      if (pidfd >= 0) ::close(pidfd);
      return false;
    }
    if (pidfd >= 0) {
      struct pollfd ended = {pidfd, POLLIN, 0};
      ::poll(&ended, 1, static_cast<int>(left.count()));
    } else {
      ::usleep(20 * 1000);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return true;
}

// The watch, in the grandchild of the caller: starts the program in a group of its own,
// reports through `report` whether it could, waits for it up to `limit`, ends its group
// after that, reaps it, and ends. Never returns.
[[noreturn]] void watch(const std::vector<std::string>& arguments,
                        std::chrono::milliseconds limit) {
  std::vector<char*> argv = execArray(arguments);
  const pid_t program = ::fork();
  if (program == 0) {
    ::setpgid(0, 0);
    ::execvp(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] ssize_t told = ::write(kReportFd, &error, sizeof error);
    ::_exit(127);
  }
  ::close(kReportFd);
  if (program < 0) ::_exit(1);
  ::setpgid(program, program);
  const auto until = std::chrono::steady_clock::now() + limit;
  if (!endedWithin(program, limit)) {
    ::kill(-program, SIGKILL);
    ::kill(program, SIGKILL);
    int status = 0;
    ::waitpid(program, &status, 0);
    ::_exit(0);
  }
  // What the program started in its group and left running when it ended is ended with the
  // group at the limit all the same. While one of them runs, no other process can take the
  // group's number.
  while (::kill(-program, 0) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(-program, SIGKILL);
      break;
    }
    ::usleep(50 * 1000);
  }
  ::_exit(0);
}

}  // namespace

std::vector<std::string> notifyCommandWords(std::string_view command) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < command.size()) {
    const size_t start = command.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(command.find_first_of(" \t", start), command.size());
    words.emplace_back(command.substr(start, end - start));
    at = end;
  }
  return words;
}

std::string notifyCommandSet() {
  const char* set = std::getenv(kNotifyVariable);
  return set != nullptr ? set : "";
}

NotifyStart startNotifyCommand(std::string_view command, std::string_view title,
                               std::string_view text, std::chrono::milliseconds limit,
                               int lasting) {
  std::vector<std::string> arguments = notifyCommandWords(command);
  if (arguments.empty()) return {};
  // The text quotes a note: the program is given it printable, in the locale's form.
  arguments.push_back(printableText(title));
  arguments.push_back(printableText(text));
  // The program's failure to start comes back through a pipe that its exec closes.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return {NotifyStart::kNotStarted, std::strerror(errno)};
  const pid_t starter = ::fork();
  if (starter == 0) {
    // The starter leaves the watch to init at once, so that no one need reap it.
    if (::fork() != 0) ::_exit(0);
    ::setsid();
    resetSignalsInChild();
    // The watch keeps nothing of the caller's but the report and `lasting`: no terminal,
    // no directory held, no lock. Both are first moved out of the way of the numbers they
    // take.
    const int reportEnd = ::fcntl(report[1], F_DUPFD, 10);
    const int lastingEnd = lasting >= 0 ? ::fcntl(lasting, F_DUPFD, 10) : -1;
    const int nothing = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(nothing, fd);
    ::dup2(reportEnd, kReportFd);
    if (lastingEnd >= 0) {
      ::dup2(lastingEnd, kLastingFd);
    } else {
      ::close(kLastingFd);
    }
    ::close_range(kLastingFd + 1, ~0U, 0);
    ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC);
    ::fcntl(kLastingFd, F_SETFD, FD_CLOEXEC);
    watch(arguments, limit);
  }
  ::close(report[1]);
  if (starter < 0) {
    ::close(report[0]);
    return {NotifyStart::kNotStarted, std::strerror(errno)};
  }
  int status = 0;
  while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
  }
  // The end of the pipe comes with the program's exec, or its failure's number before it.
  int error = 0;
  size_t got = 0;
  struct pollfd told = {report[0], POLLIN, 0};
  while (got<sizeof error&& ::poll(&told, 1, kStartTellsWithinMs)> 0) {
    const ssize_t n = ::read(report[0], reinterpret_cast<char*>(&error) + got, sizeof error - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(report[0]);
  if (got == sizeof error) return {NotifyStart::kNotStarted, std::strerror(error)};
  return {NotifyStart::kStarted, ""};
}

void waitUntilClosed(int fd, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    struct pollfd closed = {fd, POLLIN, 0};
    const int woken = ::poll(&closed, 1, static_cast<int>(left.count()));
    if (woken < 0 && errno == EINTR) continue;
    if (woken <= 0) return;
    char byte;
    if (::read(fd, &byte, 1) <= 0) return;
  }
}

std::string notifyNotStartedLine(std::string_view command, const NotifyStart& start) {
  const std::vector<std::string> words = notifyCommandWords(command);
  return std::string(kNotifyVariable) + ": " + (words.empty() ? "" : words[0]) +
         " cannot be started: " + start.why;
}

}  // namespace orbloft
