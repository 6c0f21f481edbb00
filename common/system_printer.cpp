#include "common/system_printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace orbloft {

namespace {

// Whether a program of that name is on PATH.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream directories(path);
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    if (directory.empty()) directory = ".";
    if (::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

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
  if (name_[0] != '|') {
    device_ = std::fopen(name_.c_str(), "ab");
    return device_ != nullptr;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child == 0) {
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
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

bool SystemPrinter::spoolerHasFailed() {
  if (spoolerPid_ < 0) return false;
  int status = 0;
  if (::waitpid(spoolerPid_, &status, WNOHANG) != spoolerPid_) return false;
  // The spooler ended before the job did: this job cannot reach the printer.
  spoolerPid_ = -1;
  ::close(spooler_);
  spooler_ = -1;
  return true;
}

bool SystemPrinter::printLine(std::string_view text) {
  if (device_ == nullptr && spooler_ < 0 && !open()) return false;
  std::string line(text);
  line += "\r\n";
  if (device_ != nullptr) {
    bool written = std::fwrite(line.data(), 1, line.size(), device_) == line.size() &&
                   std::fflush(device_) == 0;
    if (!written) {
      std::fclose(device_);
      device_ = nullptr;
    }
    return written;
  }
  if (spoolerHasFailed()) return false;
  std::string_view rest = line;
  while (!rest.empty()) {
    ssize_t n = ::write(spooler_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      spoolerHasFailed();
      return false;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return true;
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
    int status = 0;
    while (::waitpid(spoolerPid_, &status, 0) < 0 && errno == EINTR) {
    }
    spoolerPid_ = -1;
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

}  // namespace orbloft
