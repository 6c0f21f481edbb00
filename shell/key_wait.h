// The key wait of the shell's screens: one key, with the clock line kept running while the
// user thinks, and Esc as the way back to the menu from anywhere.
#pragma once

#include "common/enter_or_esc.h"
#include "common/keys.h"
#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// Waits for the next key, Esc included. While none comes, the clock line is drawn in the
// appointment colours each time it changes (the wait sleeps until the next second, it does
// not spin); those colours stay set afterwards, as the screens expect. The colours are not
// touched when a key is already waiting.
Key waitKeyWithClock(ShellState& state, Platform& platform);

// Waits for the next key other than Esc, as waitKeyWithClock. Esc abandons the caller's
// screen: it unwinds to the main loop (BackToMenu), which shows the current menu.
Key keyWait(ShellState& state, Platform& platform);

}  // namespace orbloft
