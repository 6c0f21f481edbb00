// Carrying out a chosen entry: another menu, a hand-off through K_BAT.BAT, a command run
// as a child, or a built-in command.
#pragma once

#include <string>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Carries out what the entry line's function field says; says how the shell goes on.
Outcome dispatch(ShellState& state, Platform& platform, const std::string& entryLine);

}  // namespace orbloft
