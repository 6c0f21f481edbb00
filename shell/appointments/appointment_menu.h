// The appointment reminder of @APT: the appointment frame with the Selection Menu, from
// which the forms, the listing, removal and printing are reached.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// @APT: shows the appointment reminder until Alt-M at the selection prompt or Esc at any of
// its waits (kShowMenu), or Ctrl-\ (kQuit).
Outcome runAppointmentMenu(ShellState& state, Platform& platform);

}  // namespace orbloft
