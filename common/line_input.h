// The system's line input: a line typed with echo at the cursor.
#pragma once

#include <string>

#include "common/screen.h"
#include "common/terminal.h"

namespace orbloft {

// Reads a line at the cursor with echo, the terminal's cursor showing where the next
// character goes: Enter ends it, Backspace erases the last character, Esc erases the whole
// line. The text stops where it would leave row 24, so that it never scrolls the screen.
std::string lineInput(Screen& screen, Terminal& terminal);

}  // namespace orbloft
