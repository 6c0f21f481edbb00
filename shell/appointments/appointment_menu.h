// The appointment menu of @APT, from which the forms and the listing are reached.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// @APT: runs the appointment menu on a screen cleared in the appointment colours.
Outcome runAppointmentMenu(ShellState& state, Platform& platform);

}  // namespace orbloft
