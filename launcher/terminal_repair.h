// Putting the terminal right after the shell died without restoring it.
#pragma once

namespace orbloft {

// Notes the terminal's modes as they are now, before the shell runs.
void rememberTerminal();
// Restores the noted modes and leaves the full-screen mode the shell left behind.
void repairTerminal();

}  // namespace orbloft
