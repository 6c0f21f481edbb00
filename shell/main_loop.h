// The main loop: the idle cycle at the menu, which keeps the clock line and the reminder
// alive, and the selection and dispatch of the keys pressed there.
#pragma once

#include "common/minute_watch.h"
#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Runs the main loop on the menu screen until the shell ends or restarts. While one of the
// shell's own screens waits, `awayReminder` announces at each change of minute what falls
// due.
Outcome runMainLoop(ShellState& state, Platform& platform, MinuteWatch& awayReminder);

}  // namespace orbloft
