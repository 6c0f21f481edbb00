// What the terminal in use can show, found once at the start and read by its drawing.
#pragma once

#include "platform/cell_style.h"

namespace orbloft {

struct TerminalCapabilities {
  bool utf8 = true;  // the locale is UTF-8: every CP437 glyph is drawn as itself
  CellColours colours = CellColours::kEight;  // how cells take the terminal's colours
};

}  // namespace orbloft
