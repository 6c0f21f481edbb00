// The key wait of the shell's screens: one key, with the clock line kept running while the
// user thinks.
#pragma once

#include "common/keys.h"
#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// Waits for the next key, Esc and Ctrl-\ included: the caller leaves its screen by them
// (wayOut). While none comes, the clock line is drawn in the appointment colours each time
// it changes (the wait sleeps until the next second, it does not spin); those colours stay
// set afterwards, as the screens expect. The colours are not touched when a key is already
// waiting.
Key keyWait(ShellState& state, Platform& platform);

}  // namespace orbloft
