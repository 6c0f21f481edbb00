// The two ways to end the shell with nothing handed over: the @QUIT entry, and Ctrl-\ at
// any screen, the way out of a menu set that has no entry to leave by.
#pragma once

#include "common/quit_key_terminal.h"
#include "common/screen.h"

namespace orbloft {

// Thrown by a key wait of the shell on Ctrl-\: the shell unwinds and ends as @QUIT ends it.
struct QuitRequested {};

// The terminal as the shell's screens see it.
using ShellQuitTerminal = QuitKeyTerminal<QuitRequested>;

// The last screen of a quit: cleared in white on black, with the words that say how to come
// back.
void showQuitMessage(Screen& screen);

}  // namespace orbloft
