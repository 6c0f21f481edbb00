// The text a program leaves on the terminal's normal screen when it ends or hands the
// terminal to a child: what its screen shows, so that the last message stays in sight.
#pragma once

#include <string>

#include "common/screen.h"

namespace orbloft {

// The screen's rows down to the last one that is not blank, without trailing blanks, each
// ended by a line feed: in UTF-8 glyph by glyph, else by the fallback glyphs, so that no
// control byte reaches the terminal.
std::string exitText(const Screen& screen, bool utf8);

}  // namespace orbloft
