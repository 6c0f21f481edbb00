// The wait of the messages of both programs that end on Enter or Esc.
#pragma once

#include "common/keys.h"
#include "common/terminal.h"

namespace orbloft {

// Waits, without a deadline, until Enter or Esc is pressed, or Ctrl-\ (which ends a
// program at any wait); other keys are ignored. Returns the one that was pressed.
Key waitForEnterOrEsc(Terminal& terminal);

}  // namespace orbloft
