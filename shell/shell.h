// The menu shell K: from start-up to the end of the program.
#pragma once

#include "common/platform.h"

namespace orbloft {

// Runs the shell on the platform until it ends.
void runShell(Platform& platform);

}  // namespace orbloft
