// The features summary: the first 17 lines of K_FET.DOC, read at start-up and shown by
// @FEAT in a framed box.
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Reads the first 17 lines of K_FET.DOC and nothing after them; a file that cannot be
// read (missing, or not a regular file) or is shorter is marked missing.
void loadFeatures(ShellState& state, const Files& files);

// @FEAT: shows the summary until Enter or Esc.
Outcome showFeaturesSummary(ShellState& state, Platform& platform);

}  // namespace orbloft
