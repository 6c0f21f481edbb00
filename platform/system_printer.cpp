#include "platform/system_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/cp437.h"
#include "common/held_signal.h"
#include "common/utf8.h"
#include "platform/child_process.h"
#include "platform/line_drawing.h"

namespace orbloft {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting printer looks at the watch.
constexpr std::chrono::milliseconds kWatchInterval{50};
// How long a spooler that is told to end gets before it is killed.
constexpr std::chrono::milliseconds kEndingGrace{1000};
// The exit status of /bin/sh for a command it cannot find.
constexpr int kCommandNotFound = 127;

// Why the printer cannot be reached.
inline constexpr std::string_view kNoPrinter =
    "No printer is set up: set ORBLOFT_PRINTER to a device, a file or |COMMAND.";
inline constexpr std::string_view kCannotOpen = "Cannot open the printer ";
inline constexpr std::string_view kCannotStart = "Cannot start the print command ";
inline constexpr std::string_view kCommandStart = "The print command ";
inline constexpr std::string_view kNotFound = " was not found.";

// A printer's tab stops: every eight columns.
constexpr size_t kPrinterTabStop = 8;

// Whether a byte is a control code, which would act on the printer (12 ejects a page, 27
// begins a printer command).
bool isControlCode(uint8_t byte) {
  return byte < ' ' || byte == 127;
}

// The line as the printer gets it. A control byte goes as the stand-in that a terminal
// without Unicode shows for its glyph; a tab goes as the blanks up to the printer's next
// tab stop, where the printer would have put what follows, counted in the columns it
// prints in `form` (a wide character two in UTF-8, one '?' in CP437). Every other byte
// goes as it is.
std::string withStandIns(std::string_view text, Encoding::Form form) {
  std::string line;
  line.reserve(text.size());
  size_t column = 0;
  while (!text.empty()) {
    const Utf8Step step = readUtf8(text);
    const size_t length = step.kind == Utf8Step::kCharacter ? step.length : 1;
    const auto byte = static_cast<uint8_t>(text.front());
    if (byte == '\t') {
      const size_t blanks = kPrinterTabStop - column % kPrinterTabStop;
      line.append(blanks, ' ');
      column += blanks;
    } else if (isControlCode(byte)) {
      line += fallbackGlyph(byte).ascii;
      ++column;
    } else {
      line.append(text.substr(0, length));
      const bool cells = step.kind == Utf8Step::kCharacter && form == Encoding::kUtf8;
      column += cells ? static_cast<size_t>(cellWidth(step.point)) : 1;
    }
    text.remove_prefix(length);
  }
  return line;
}

// The printed line in the printer's form: UTF-8 as it is; in CP437 each character as its
// byte, '?' on the paper for one the code page lacks, and a glyph of a control code (← ♀)
// as that code's stand-in, since its byte would act on the printer. Bytes that are no
// character go as they are.
std::string inForm(std::string_view line, Encoding::Form form) {
  if (form == Encoding::kUtf8) return std::string(line);
  std::string out;
  out.reserve(line.size());
  while (!line.empty()) {
    Utf8Step step = readUtf8(line);
    if (step.kind != Utf8Step::kCharacter) {
      out += line.front();
      line.remove_prefix(1);
      continue;
    }
    line.remove_prefix(step.length);
    if (step.point < 0x80) {
      out += static_cast<char>(step.point);
    } else if (auto byte = unicodeToCp437(step.point)) {
      out += isControlCode(*byte) ? fallbackGlyph(*byte).ascii : static_cast<char>(*byte);
    } else {
      out += '?';
    }
  }
  return out;
}

// ORBLOFT_PRINTER_ENCODING: "cp437" or "utf-8" (in any case), else nothing.
std::optional<Encoding::Form> namedEncoding(const char* named) {
  if (named == nullptr) return std::nullopt;
  std::string name;
  for (const char* c = named; *c != '\0'; ++c) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  if (name == "cp437") return Encoding::kCp437;
  if (name == "utf-8" || name == "utf8") return Encoding::kUtf8;
  return std::nullopt;
}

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

// Whether a spooler ended because its command was not found.
bool notFound(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == kCommandNotFound;
}

// Whether a spooler's exit status says its job went well.
bool succeeded(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The milliseconds of the next wait: the watch interval, or what is left before the
// deadline when that is less.
int nextWait(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), kWatchInterval).count());
}

// Sleeps for the next wait.
void pause(Clock::time_point deadline) {
  ::poll(nullptr, 0, nextWait(deadline));
}

// Whether a spooler has ended, and then its exit status (nothing when it was not ours to
// wait for).
struct Reaped {
  bool ended = false;
  std::optional<int> status;
};

// Waits for the spooler (WNOHANG: only looks whether it has ended).
Reaped reap(pid_t spooler, int flags) {
  int status = 0;
  for (;;) {
    pid_t done = ::waitpid(spooler, &status, flags);
    if (done == spooler) return {true, status};
    if (done == 0) return {};
    if (errno == EINTR) continue;
    return {true, std::nullopt};
  }
}

// Ends a spooler that would not end by itself, with all it started: asked first, then
// killed.
void endSpooler(pid_t spooler) {
  ::kill(-spooler, SIGTERM);
  auto deadline = Clock::now() + kEndingGrace;
  while (!reap(spooler, WNOHANG).ended) {
    if (Clock::now() >= deadline) {
      ::kill(-spooler, SIGKILL);
      reap(spooler, 0);
      return;
    }
    pause(deadline);
  }
}

}  // namespace

SystemPrinter::SystemPrinter(Encoding::Form localeForm)
    : lpWhenUnnamed_(true),
      namedForm_(namedEncoding(std::getenv("ORBLOFT_PRINTER_ENCODING"))),
      localeForm_(localeForm) {
  if (const char* named = std::getenv("ORBLOFT_PRINTER"); named != nullptr) name_ = named;
}

SystemPrinter::~SystemPrinter() {
  // The program is ending: a device is closed, and a spooler still running is ended with
  // all it started, not waited for.
  if (fd_ >= 0) ::close(fd_);
  if (spoolerPid_ >= 0) spoolers_.push_back(spoolerPid_);
  endSpoolers();
}

bool SystemPrinter::open() {
  // lp is looked for when a job begins, not at every start of the program, which would
  // search the whole PATH for it though most runs print nothing.
  if (name_.empty() && lpWhenUnnamed_ && onPath("lp")) name_ = "|lp";
  if (name_.empty()) {
    setUnreachable(std::string(kNoPrinter));
    return false;
  }
  // A spooler or a file takes the text as the locale has it; a device is a PC printer.
  form_ = namedForm_.value_or(localeForm_);
  if (name_[0] == '|') return startSpooler();
  // A device that is not ready, or a FIFO that nobody reads, must not hold the program up:
  // the first fails at its writes, the second at once.
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               0666);
  if (fd_ < 0) {
    setUnreachable(std::string(kCannotOpen), name_, std::string(": ") + std::strerror(errno));
    return false;
  }
  struct stat status;
  if (!namedForm_ && ::fstat(fd_, &status) == 0 && S_ISCHR(status.st_mode)) {
    form_ = Encoding::kCp437;
  }
  setUnreachable("");
  return true;
}

bool SystemPrinter::startSpooler() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    setUnreachable(std::string(kCannotStart), std::string(command()),
                   std::string(": ") + std::strerror(errno));
    return false;
  }
  pid_t child = ::fork();
  if (child == 0) {
    resetSignalsInChild();
    // A group of its own, so that a spooler that will not end is ended with all it started.
    ::setpgid(0, 0);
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
  const int forkError = errno;
  ::close(ends[0]);
  if (child < 0) {
    ::close(ends[1]);
    setUnreachable(std::string(kCannotStart), std::string(command()),
                   std::string(": ") + std::strerror(forkError));
    return false;
  }
  setUnreachable("");
  ::setpgid(child, child);
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  fd_ = ends[1];
  spoolerPid_ = child;
  return true;
}

void SystemPrinter::noteIfNotFound(const std::optional<int>& status) {
  if (notFound(status)) {
    setUnreachable(std::string(kCommandStart), std::string(command()), std::string(kNotFound));
  }
}

void SystemPrinter::dropAfterFailure() {
  ::close(fd_);
  fd_ = -1;
  if (spoolerPid_ >= 0) spoolers_.push_back(spoolerPid_);
  spoolerPid_ = -1;
}

bool SystemPrinter::writeWithin(std::string_view bytes) {
  HeldSignal held(SIGPIPE);
  auto deadline = Clock::now() + stallLimit_;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      deadline = Clock::now() + stallLimit_;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    // The printer takes nothing just now: wait until it does, the watch called meanwhile.
    if (Clock::now() >= deadline) return false;
    struct pollfd ready {
      fd_, POLLOUT, 0
    };
    ::poll(&ready, 1, nextWait(deadline));
    if (!(ready.revents & POLLOUT) && giveUpWaiting()) return false;
  }
  return true;
}

bool SystemPrinter::printLine(std::string_view text) {
  if (fd_ < 0 && !open()) return false;
  // A spooler that has ended before its job did cannot take this line.
  if (spoolerPid_ >= 0) {
    if (Reaped ended = reap(spoolerPid_, WNOHANG); ended.ended) {
      ::close(fd_);
      fd_ = -1;
      spoolerPid_ = -1;
      noteIfNotFound(ended.status);
      return false;
    }
  }
  std::string line = inForm(withStandIns(text, form_), form_);
  line += "\r\n";
  if (writeWithin(line)) return true;
  dropAfterFailure();
  return false;
}

std::optional<int> SystemPrinter::awaitSpoolers(pid_t job) {
  std::optional<int> jobStatus = 0;
  auto deadline = Clock::now() + stallLimit_;
  for (;;) {
    for (auto it = spoolers_.begin(); it != spoolers_.end();) {
      Reaped ended = reap(*it, WNOHANG);
      if (!ended.ended) {
        ++it;
        continue;
      }
      // A status that cannot be had (someone else waited for the child) is no failure.
      if (*it == job) jobStatus = ended.status.value_or(0);
      it = spoolers_.erase(it);
    }
    if (spoolers_.empty()) return jobStatus;
    if (Clock::now() >= deadline) break;
    pause(deadline);
    if (giveUpWaiting()) break;
  }
  if (std::find(spoolers_.begin(), spoolers_.end(), job) != spoolers_.end()) jobStatus.reset();
  endSpoolers();
  return jobStatus;
}

void SystemPrinter::endSpoolers() {
  for (pid_t spooler : spoolers_) endSpooler(spooler);
  spoolers_.clear();
}

bool SystemPrinter::endJob() {
  bool ok = true;
  if (fd_ >= 0) {
    ok = ::close(fd_) == 0 || spoolerPid_ >= 0;
    fd_ = -1;
  }
  pid_t job = spoolerPid_;
  spoolerPid_ = -1;
  if (job >= 0) spoolers_.push_back(job);
  if (spoolers_.empty()) return ok;
  // The failures of the dropped ones were reported with the lines they did not take.
  std::optional<int> status = awaitSpoolers(job);
  noteIfNotFound(status);
  return ok && status && succeeded(*status);
}

}  // namespace orbloft
