// Ctrl-\, the way out of the editor at any of its waits: it ends the editor as F10 does,
// save questions included, from the prompt line, a question, a message, the help and the
// settings screens alike.
#pragma once

#include "common/quit_key_terminal.h"

namespace orbloft {

// Thrown by a key wait of the editor on Ctrl-\: the editor unwinds to its key loop, which
// ends it as F10 does.
struct ExitKeyPressed {};

// The terminal as the editor's screens see it.
using ExitKeyTerminal = QuitKeyTerminal<ExitKeyPressed>;

}  // namespace orbloft
