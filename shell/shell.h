// The menu shell K: from start-up to the end of the program.
#pragma once

#include "common/platform.h"

namespace orbloft {

// Runs the shell on the platform until it ends; restarts build a fresh state. Returns the
// exit status: 0, or kHandOffNotWritten when K_BAT.BAT could not be written.
int runShell(Platform& platform);

}  // namespace orbloft
