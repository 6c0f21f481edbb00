// The capabilities of the terminal description that is loaded (setupterm): the one reader
// of them for the drawing, the check of TERM and the restoring strings.
#pragma once

namespace orbloft::terminfo {

// A string capability, or nullptr when the description has none (or none is loaded).
const char* string(const char* name);
// A boolean capability; false when absent.
bool flag(const char* name);
// A numeric capability; 0 when absent.
int number(const char* name);

}  // namespace orbloft::terminfo
