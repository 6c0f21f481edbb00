// The reminder while K waits for a command (an entry's command, @DOS) or at one of its own
// screens: at each change of minute every appointment due then is announced where the user
// is, away from the menu's alert box (reminder/away_announcement), and its journal line kept
// for the box that the menu shows when it comes back.
#pragma once

#include "common/away_notice.h"
#include "common/clock.h"
#include "common/files.h"
#include "common/minute_watch.h"
#include "shell/shell_state.h"

namespace orbloft {

class AwayReminder : public MinuteWatch {
 public:
  AwayReminder(ShellState& state, const Files& files, const Clock& clock, AwayNotice& notice)
      : state_(state), files_(files), clock_(clock), notice_(notice) {}

  void minutePassed() override;

 private:
  ShellState& state_;
  const Files& files_;
  const Clock& clock_;
  AwayNotice& notice_;
};

}  // namespace orbloft
