// The last screen of a quit: the @QUIT entry, and Ctrl-\ at any screen, the way out of a
// menu set that has no entry to leave by, both end the shell with nothing handed over.
#pragma once

#include "common/screen.h"

namespace orbloft {

// Clears the screen in white on black and says how to come back.
void showQuitMessage(Screen& screen);

}  // namespace orbloft
