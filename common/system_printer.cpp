#include "common/system_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace orbloft {

namespace {

// Whether a program of that name is on PATH.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  for (std::string_view rest = path;;) {
    const size_t end = std::min(rest.find(':'), rest.size());
    std::string directory(end == 0 ? "." : rest.substr(0, end));
    if (::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == rest.size()) return false;
    rest.remove_prefix(end + 1);
  }
}

// The exit status of a child, waited for; nothing when it is not ours to wait for.
std::optional<int> waitFor(pid_t child, bool block) {
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(child, &status, block ? 0 : WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool succeeded(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Holds SIGPIPE back while writing to a spooler, so that a spooler that has gone away is a
// failed line, not the end of the program, whatever the program does with the signal.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    ::sigprocmask(SIG_BLOCK, &pipeSignal_, &previous_);
  }
  ~PipeSignalHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  // Takes away the SIGPIPE that a failed write left pending.
  void discardPending() {
    struct timespec none {};
    while (::sigtimedwait(&pipeSignal_, nullptr, &none) == SIGPIPE) {
    }
  }

 private:
  sigset_t pipeSignal_;
  sigset_t previous_;
};

}  // namespace

SystemPrinter::SystemPrinter() {
  if (const char* named = std::getenv("ORBLOFT_PRINTER"); named != nullptr) {
    name_ = named;
  } else if (onPath("lp")) {
    name_ = "|lp";
  }
}

SystemPrinter::~SystemPrinter() {
  endJob();
}

bool SystemPrinter::open() {
  if (name_.empty()) return false;
  if (name_[0] == '|') return startSpooler();
  device_ = std::fopen(name_.c_str(), "ab");
  return device_ != nullptr;
}

bool SystemPrinter::startSpooler() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child == 0) {
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The spooler reads the job; what it says would write over the screen.
    ::dup2(ends[0], STDIN_FILENO);
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    ::execl("/bin/sh", "sh", "-c", name_.c_str() + 1, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[0]);
  if (child < 0) {
    ::close(ends[1]);
    return false;
  }
  spooler_ = ends[1];
  spoolerPid_ = child;
  return true;
}

void SystemPrinter::abandonSpooler() {
  ::close(spooler_);
  spooler_ = -1;
  abandoned_.push_back(spoolerPid_);
  spoolerPid_ = -1;
}

bool SystemPrinter::writeToSpooler(std::string_view bytes) {
  // A spooler that has ended before its job did cannot take this line.
  if (waitFor(spoolerPid_, false)) {
    ::close(spooler_);
    spooler_ = -1;
    spoolerPid_ = -1;
    return false;
  }
  PipeSignalHeld held;
  while (!bytes.empty()) {
    ssize_t n = ::write(spooler_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      held.discardPending();
      abandonSpooler();
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SystemPrinter::printLine(std::string_view text) {
  if (device_ == nullptr && spooler_ < 0 && !open()) return false;
  std::string line(text);
  line += "\r\n";
  if (spooler_ >= 0) return writeToSpooler(line);
  bool written =
      std::fwrite(line.data(), 1, line.size(), device_) == line.size() && std::fflush(device_) == 0;
  if (!written) {
    std::fclose(device_);
    device_ = nullptr;
  }
  return written;
}

bool SystemPrinter::endJob() {
  bool ok = true;
  if (device_ != nullptr) {
    ok = std::fclose(device_) == 0;
    device_ = nullptr;
  }
  if (spooler_ >= 0) {
    ::close(spooler_);
    spooler_ = -1;
  }
  if (spoolerPid_ >= 0) {
    // A status that cannot be had (someone else waited for the child) is no failure.
    auto status = waitFor(spoolerPid_, true);
    ok = ok && (!status || succeeded(*status));
    spoolerPid_ = -1;
  }
  // Their failure was reported with the lines they did not take.
  for (pid_t failed : abandoned_) waitFor(failed, true);
  abandoned_.clear();
  return ok;
}

}  // namespace orbloft
