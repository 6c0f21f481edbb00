#include "common/colour_pairs.h"

#include <curses.h>
// curses names a macro after a word the screen model uses.
#undef border

#include "common/cell_style.h"

namespace orbloft {

void setUpColourPairs(TerminalCapabilities& capabilities) {
  capabilities.sixteenColours = false;
  if (!::has_colors()) return;
  ::start_color();
  // Pair 0 is the terminal's own colours: the first clearing of the screen needs no
  // painting of blanks, and the notice of a terminal too small reads as the user set it.
  ::use_default_colors();
  capabilities.sixteenColours = COLORS >= 16 && COLOR_PAIRS >= 8 * 16 + 1;
  const int foregrounds = capabilities.sixteenColours ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = colourPair(fg, bg, capabilities.sixteenColours);
      if (pair == 0) continue;  // the terminal's own colours, which cannot be set
      ::init_pair(pair, static_cast<short>(kTerminalColour[fg & 7] + (fg & 8)),
                  kTerminalColour[bg]);
    }
  }
}

}  // namespace orbloft
