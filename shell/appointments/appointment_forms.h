// The six entry forms of the appointment reminder: one-time this year (A) and another year
// (B), daily (D), weekly (W), monthly (M) and yearly (Y). Each is a framed box with its field
// names, their ranges, the fields and the note; a finished form adds its record.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Whether the letter (in capitals) names a form.
bool isFormLetter(char letter);

// Runs the form of that letter on the blanked menu area: draws it, takes its fields and
// adds the record; Alt-M leaves it without one. Either way its box area is blanked and it
// returns kBack; a way out taken at one of its waits (Esc, Ctrl-\) is returned as it is.
Outcome runForm(ShellState& state, Platform& platform, char form);

}  // namespace orbloft
