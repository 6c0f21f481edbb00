// The document viewer of @INST: K_MENU.DOC a screen page at a time, and its printing.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// @INST: shows K_MENU.DOC until the user leaves.
Outcome viewInstructions(ShellState& state, Platform& platform);

}  // namespace orbloft
