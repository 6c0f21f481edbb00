// Start-up of the shell: from a cleared screen to the main menu drawn.
#pragma once

#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// Runs start-up in its order: loading line, dates, K_BAT.BAT reset, appointments, menus,
// features. False when the shell cannot start; the screen then says why.
bool startUp(ShellState& state, Platform& platform);

}  // namespace orbloft
