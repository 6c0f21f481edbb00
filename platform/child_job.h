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

  // Made just before the start: notes whether this program has the terminal to give, and
  // holds signals until the wait watches for the child's end.
  ChildJob();
  // Unblocks the signals, if the wait has not.
  ~ChildJob();
  ChildJob(const ChildJob&) = delete;
  ChildJob& operator=(const ChildJob&) = delete;

  // Starts the program argv[0] in `directory`, in a process group of its own that has the
  // terminal, with every signal at its default action and none blocked, whatever this
  // program changed for itself; of the descriptors closed on exec it inherits `inherited`,
  // when there is one (>= 0). The child is made without a copy of this program's memory and
  // this program goes on once the program has started. Returns its pid, or -1 when it
  // could not be started.
  pid_t start(char* const argv[], char* const envp[], const char* directory, int inherited);

  // Waits for the child to end and takes the terminal back. Signals noted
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
