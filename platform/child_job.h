// A program run as a child in a process group of its own, which has the terminal while it
// runs, as a job of a Unix shell has: keys typed while it runs reach it alone, and a
// hang-up can be passed on to all of its processes.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>

#include "common/minute_watch.h"

namespace orbloft {

class ChildJob {
 public:
  // How long a child may take to end after a hang-up has been passed on to it.
  static constexpr std::chrono::seconds kHangUpGrace{3};

  // Made just before the fork: notes whether this program has the terminal to give, and
  // blocks signals until the wait, so that the child starts with them blocked: one passed
  // on before it has put its handlers back to their defaults and cleared its signal mask
  // waits for that, instead of reaching a handler of this program.
  ChildJob();
  // Unblocks the signals, if the wait has not.
  ~ChildJob();
  ChildJob(const ChildJob&) = delete;
  ChildJob& operator=(const ChildJob&) = delete;

  // In the child, after the fork: enters the child's own process group and takes the
  // terminal for it.
  void enterInChild() const;

  // In the parent: waits for the child to end and takes the terminal back. Signals noted
  // to be passed on are sent to the child's group; so is a hang-up when the terminal goes
  // away. A child that stops is continued. After a hang-up the wait lasts at most
  // kHangUpGrace. With a watch, the wait wakes at each change of minute of the system clock
  // and calls it; without one, only a signal or the child's end wakes it. Returns the wait
  // status, or -1 when the wait was given up.
  int wait(pid_t child, MinuteWatch* watch = nullptr);

 private:
  void unblockSignals();

  bool hasTerminal_;
  bool blocked_ = false;
  sigset_t unblocked_;
};

}  // namespace orbloft
