// The menu editor K_EDIT: from start-up to the end of the program.
#pragma once

#include "common/platform.h"

namespace orbloft {

// Runs the editor on the platform until it ends.
// Returns the exit status.
int runEditor(Platform& platform);

}  // namespace orbloft
