// A signal held back while a write runs, so that what the signal reports (a pipe with no
// reader, a file grown past the size limit) comes back as a failed write, whatever the
// program does with the signal otherwise.
#pragma once

#include <signal.h>
#include <time.h>

#include <cerrno>

namespace orbloft {

class HeldSignal {
 public:
  explicit HeldSignal(int signal) : signal_(signal) {
    sigemptyset(&held_);
    sigaddset(&held_, signal);
    ::sigprocmask(SIG_BLOCK, &held_, &previous_);
  }
  // Takes away the signal that the write left pending, then lets it through again; the
  // write's errno stays as it was.
  ~HeldSignal() {
    const int error = errno;
    struct timespec none {};
    while (::sigtimedwait(&held_, nullptr, &none) == signal_) {
    }
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
    errno = error;
  }
  HeldSignal(const HeldSignal&) = delete;
  HeldSignal& operator=(const HeldSignal&) = delete;

 private:
  int signal_;
  sigset_t held_;
  sigset_t previous_;
};

}  // namespace orbloft
