/*
 * Turns signals into flags that the main flow reads when it is ready. The handler of a SignalWatch
 * sets a flag and writes to the self-pipe; a wait polls wakeFd(), empties it with clearWake() and
 * then looks at the flags. Flags and pipe are shared by all watches. CrashGuard instead does its
 * work inside the handler, since the program ends there.
 */
#include "platform/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orbloft {

namespace {

// One flag per signal, and whether a child is to be sent it too.
volatile sig_atomic_t notedSignal[NSIG];
volatile sig_atomic_t passOnSignal[NSIG];
// The self-pipe that wakes waits; made once and kept for the program's life, so that a
// handler never writes into a pipe that has gone.
int wakePipe[2] = {-1, -1};

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
void (*crashRescue)() = nullptr;

void noteSignal(int signal) {
  // The write may change errno, which the interrupted code may be about to test.
  int saved = errno;
  notedSignal[signal] = 1;
  char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &byte, 1);  // a full pipe wakes anyway
  errno = saved;
}

void rescueAndDie(int signal) {
  // The signal is blocked while its own handler runs, so the raise takes effect on return, when
  // the default action is already in place.
  if (crashRescue != nullptr) crashRescue();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Installs `handler` for `signal` and returns what it replaced.
struct sigaction install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  struct sigaction replaced {};
  ::sigaction(signal, &action, &replaced);
  return replaced;
}

bool isIn(const std::vector<int>& signals, int signal) {
  return std::find(signals.begin(), signals.end(), signal) != signals.end();
}

}  // namespace

std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};
#ifdef __linux__
  for (int signal : {SIGIO, SIGPWR, SIGSTKFLT}) signals.push_back(signal);
#endif
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

SignalWatch::SignalWatch(const std::vector<int>& signals, const std::vector<int>& passedOn)
    : signals_(signals) {
  // Non-blocking at both ends: the handler's write to a full pipe fails instead of hanging, and
  // the loop in clearWake() ends once the pipe is empty. If no pipe can be made, the flags still
  // work.
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  for (int signal : signals_) {
    // Both flags are set before the handler goes in, so a signal that arrives at once is not wiped
    // out.
    notedSignal[signal] = 0;
    passOnSignal[signal] = isIn(passedOn, signal) ? 1 : 0;
    replaced_.push_back(install(signal, noteSignal, SA_RESTART));
  }
}

SignalWatch::~SignalWatch() {
  for (size_t i = 0; i < signals_.size(); ++i) {
    if (restore_) ::sigaction(signals_[i], &replaced_[i], nullptr);
    passOnSignal[signals_[i]] = 0;
  }
}

int SignalWatch::wakeFd() {
  return wakePipe[0];
}

void SignalWatch::clearWake() {
  char bytes[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool SignalWatch::noted(int signal) {
  return notedSignal[signal] != 0;
}

bool SignalWatch::take(int signal) {
  if (notedSignal[signal] == 0) return false;
  notedSignal[signal] = 0;
  return true;
}

// The lowest number comes first. The flag stays set, so a caller adds each signal it has sent to
// `done`, or gets the same one again.
std::optional<int> SignalWatch::toPassOn(const std::vector<int>& done) {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (notedSignal[signal] && passOnSignal[signal] && !isIn(done, signal)) return signal;
  }
  return std::nullopt;
}

CrashGuard::CrashGuard(void (*rescue)()) {
  // Set before the handlers go in and cleared after they are put back, so that a crash in between
  // still finds it.
  crashRescue = rescue;
  for (int signal : kCrashSignals) replaced_.push_back(install(signal, rescueAndDie, 0));
}

CrashGuard::~CrashGuard() {
  for (size_t i = 0; restore_ && i < replaced_.size(); ++i) {
    ::sigaction(kCrashSignals[i], &replaced_[i], nullptr);
  }
  crashRescue = nullptr;
}

}  // namespace orbloft
