// The reminder while K waits at one of its own screens (the instructions, the features
// summary, the appointment screens and forms, the print questions and prompts): the
// terminal those screens read their keys from wakes at each change of minute, and what fell
// due then is announced as while a command runs (the bell, the notification command, the
// journal line and the record's change under the lock), the journal line kept for the box
// that the menu shows when it comes back. The menu's own wait does not go through it: there
// the idle cycle's check alerts in a box of its own.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/clock.h"
#include "common/minute_watch.h"
#include "common/terminal.h"

namespace orbloft {

class ScreenReminderTerminal : public Terminal {
 public:
  ScreenReminderTerminal(Terminal& keys, const Clock& clock, MinuteWatch& reminder)
      : keys_(keys), clock_(clock), reminder_(reminder) {}

  // Waits as the terminal it wraps does, but never past the next change of minute: there
  // the reminder runs, then the wait goes on for what is left of `timeout`. A poll (0) runs
  // the reminder too when a minute has passed since it last ran, as a printer's wait polls.
  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  void show() override { keys_.show(); }
  void release() override { keys_.release(); }
  void reclaim() override { keys_.reclaim(); }

 private:
  // Runs the reminder once for each minute the screens see.
  void remindAtANewMinute();

  Terminal& keys_;
  const Clock& clock_;
  MinuteWatch& reminder_;
  std::string minuteSeen_;  // the time stamp YYYYMMDDHHMM at which the reminder last ran
};

}  // namespace orbloft
