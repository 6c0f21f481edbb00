// The main loop: the idle cycle at the menu, which keeps the clock line and the reminder
// alive, and the selection and dispatch of the keys pressed there.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Runs the main loop on the menu screen until the shell ends or restarts.
Outcome runMainLoop(ShellState& state, Platform& platform);

}  // namespace orbloft
