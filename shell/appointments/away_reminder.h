// The reminder while K waits for a command (an entry's command, @DOS): at each change of
// minute every appointment due then is announced where the user is, in the other program:
// the terminal's bell (five times for an audible appointment, as the alert beeps, once for a
// silent one) and the notification command. It is journaled and deleted or stamped as the
// alert does, and its journal line kept for the box that the menu shows when it comes back.
#pragma once

#include "common/away_notice.h"
#include "common/clock.h"
#include "common/files.h"
#include "common/minute_watch.h"
#include "shell/shell_state.h"

namespace orbloft {

// Bells for an announcement away from the menu: as many as the alert's beeps, or one.
inline constexpr int kAudibleBells = 5;
inline constexpr int kSilentBells = 1;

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
