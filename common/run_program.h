// Starts a program on the real terminal with the real services, and ends it cleanly.
#pragma once

#include <functional>

#include "common/platform.h"

namespace orbloft {

// Runs `program` on the terminal. The terminal is restored on every way out: a normal end
// (the program's last message stays in sight), a signal to end, a fatal error.
// Returns the exit status: the program's own, or that of the signal that ended it.
int runOnTerminal(const std::function<int(Platform&)>& program);

}  // namespace orbloft
