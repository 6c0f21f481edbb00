// Signals, taken in a way that leaves the program in control: noted ones end it in an
// orderly way or wake a wait; crash signals restore the terminal before the program dies.
#pragma once

#include <csignal>
#include <optional>
#include <vector>

namespace orbloft {

// The signals whose default is to end the program, other than the crash signals and the
// two that the programs ignore (SIGPIPE: a failed write says it; SIGXFSZ: a file limit is
// a failed write): a program notes them and ends by them once its terminal is restored.
std::vector<int> endingSignals();

// Notes signals for the main flow. The handler only records its signal, in a flag of its
// own, and writes a byte into a pipe whose only use is to wake a wait: a flood of one
// signal that fills the pipe loses no other.
class SignalWatch {
 public:
  // Notes `signals` from now on; `passedOn` are those of them that a child running in the
  // foreground is sent too.
  explicit SignalWatch(const std::vector<int>& signals, const std::vector<int>& passedOn = {});
  // Puts back the handlers it replaced, unless told to leave them.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Leaves the handlers in place when the watch ends, for a watch that ends as the program
  // does: putting them back would cost a system call each, for nothing. A signal that comes
  // after is noted, and nothing more.
  void leaveInstalled() { restore_ = false; }

  // Readable when a signal has come since the pipe was last emptied; -1 before any watch.
  static int wakeFd();
  // Empties the pipe; the flags stay as they are.
  static void clearWake();
  // Whether `signal` has come and not been taken.
  static bool noted(int signal);
  // Whether `signal` has come; forgets it.
  static bool take(int signal);
  // A noted signal that is to be passed on to a child, other than those in `done`.
  static std::optional<int> toPassOn(const std::vector<int>& done);

 private:
  std::vector<int> signals_;
  std::vector<struct sigaction> replaced_;
  bool restore_ = true;
};

// Until destroyed, a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP,
// SIGSYS) first calls `rescue`, which must be safe in a signal handler, then ends the
// program as the signal would have.
class CrashGuard {
 public:
  explicit CrashGuard(void (*rescue)());
  // Puts back the handlers it replaced, unless told to leave them.
  ~CrashGuard();
  CrashGuard(const CrashGuard&) = delete;
  CrashGuard& operator=(const CrashGuard&) = delete;

  // Leaves the handlers in place when the guard ends, as SignalWatch::leaveInstalled does;
  // a crash after it then ends the program as the signal would, without the rescue.
  void leaveInstalled() { restore_ = false; }

 private:
  std::vector<struct sigaction> replaced_;
  bool restore_ = true;
};

}  // namespace orbloft
