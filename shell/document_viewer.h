// The document viewer of @INST: K_MENU.DOC a screen page at a time, single lines with the
// Down arrow, back a line with Up and a page with PgUp, to the first and the last page with
// Home and End, and its printing with F1.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/print_job.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr std::string_view kInstructionsFile = "K_MENU.DOC";
inline constexpr int kLinesPerPage = 23;

// @INST: shows K_MENU.DOC until the user leaves it (kShowMenu, Esc at a print question or
// prompt too), or Ctrl-\ ends the program (kQuit).
Outcome viewInstructions(ShellState& state, Platform& platform);

}  // namespace orbloft
