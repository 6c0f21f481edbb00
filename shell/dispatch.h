// Carrying out a chosen entry: another menu, a hand-off through K_BAT.BAT, a command run
// as a child, or a built-in command.
#pragma once

#include <string>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Carries out what the entry line's function field says; says how the shell goes on. A
// command that the function field holds past the 8 characters a command line takes is not
// run: a notice on row 1 says why, until the next key. The built-in screens (@APT, @FEAT,
// @INST) run on `screens`, whose terminal announces what falls due while they wait.
Outcome dispatch(ShellState& state, Platform& platform, Platform& screens,
                 const std::string& entryLine);

// Takes the notice of dispatch off row 1, when one stands: the menu's next key does.
void clearMenuNotice(ShellState& state, Screen& screen);

}  // namespace orbloft
