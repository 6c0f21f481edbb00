// The reminder check of the idle cycle: announces the first appointment that is due.
#pragma once

#include <optional>
#include <string_view>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Looks for a due appointment at the time stamp YYYYMMDDHHMM. Nothing when none is due;
// otherwise the alert has been shown and dismissed, and the menu is to be shown again
// (kShowMenu), or Ctrl-\ at the alert ends the program (kQuit).
std::optional<Outcome> checkReminders(ShellState& state, Platform& platform,
                                      std::string_view timeStamp);

}  // namespace orbloft
