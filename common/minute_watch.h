// What a program that waits for another one does at each change of minute: K waiting for a
// command, the launcher waiting for a command handed over. The reminder check hangs on it,
// so that an appointment that falls due meanwhile is announced at its minute.
#pragma once

namespace orbloft {

class MinuteWatch {
 public:
  virtual ~MinuteWatch() = default;
  // Called once at each change of minute of the system clock while the other program runs
  // (a wait never wakes for anything else). The other program has the terminal: nothing
  // here draws on it.
  virtual void minutePassed() = 0;
};

}  // namespace orbloft
