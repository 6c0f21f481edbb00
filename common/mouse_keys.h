// What the mouse does on the screen, said in the keys the programs read: a click gives what
// the key of the part clicked gives, the wheel what Up and Down give where they scroll.
#pragma once

#include <vector>

#include "common/screen.h"
#include "common/terminal_input.h"

namespace orbloft {

// The keys of a report whose row and column are the screen's: a press of the left button
// gives the keys of the click target there, a turn of the wheel the screen's keys for that
// way, anywhere; every other report, and a press where no target is, gives none.
std::vector<Key> mouseKeys(const Screen& screen, const MouseReport& report);

}  // namespace orbloft
