// The curses colour pairs of the PC palette, set up once the terminal is taken over.
#pragma once

#include "common/terminal_capabilities.h"

namespace orbloft {

// Starts colours and sets up a pair for every foreground on every background, numbered as
// colourPair numbers them; fills in what the terminal's colours allow.
void setUpColourPairs(TerminalCapabilities& capabilities);

}  // namespace orbloft
