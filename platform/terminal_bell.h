// The terminal's bell, rung while another program has the terminal: BEL bytes alone, so that
// the program's screen is left as it is.
#pragma once

namespace orbloft {

// Writes `times` BEL bytes to the terminal on standard output, in one write. A program that
// is not in the terminal's foreground group may write there too (SIGTTOU is held meanwhile,
// for a terminal set to stop background writers).
void ringTerminalBell(int times);

}  // namespace orbloft
