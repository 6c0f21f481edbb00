// @MEM: the pause that leaves the function keys to programs resident in memory.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"

namespace orbloft {

// Asks on row 1 for Enter, reads a line there without using it, and goes back to the main
// loop with the menu still on the screen.
Outcome residentPause(Platform& platform);

}  // namespace orbloft
