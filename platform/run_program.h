// Starts a program on the real terminal with the real services, and ends it cleanly.
#pragma once

#include <functional>
#include <string_view>

#include "common/platform.h"

namespace orbloft {

// Runs `program` on the terminal. The terminal is restored on every way out: a normal end
// (the program's last message stays in sight), a signal to end, a fatal error, which is
// reported on standard error under the program's `name`.
// Returns the exit status: the program's own, or that of the signal that ended it.
int runOnTerminal(std::string_view name, const std::function<int(Platform&)>& program);

}  // namespace orbloft
