// Start-up of the shell: from a cleared screen to the main menu drawn.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Runs start-up in its order: loading line, dates, K_BAT.BAT reset, appointments, menus,
// features. kKeepScreen when the main menu is drawn and the main loop takes over; kEnd
// when the shell cannot start (the screen then says why); kQuit for Ctrl-\ at the notice
// that K_BAT.BAT could not be reset.
Outcome startUp(ShellState& state, Platform& platform);

}  // namespace orbloft
