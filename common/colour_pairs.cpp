#include "common/colour_pairs.h"

#include <curses.h>
// curses names a macro after a word the screen model uses.
#undef border

#include "common/cell_style.h"

namespace orbloft {

void startColours(TerminalCapabilities& capabilities) {
  capabilities.sixteenColours = false;
  if (!::has_colors()) return;
  ::start_color();
  // Pair 0 is the terminal's own colours: the first clearing of the screen needs no
  // painting of blanks, and the notice of a terminal too small reads as the user set it.
  ::use_default_colors();
  capabilities.sixteenColours = COLORS >= 16 && COLOR_PAIRS >= 8 * 16 + 1;
}

ColourPairs::ColourPairs(const TerminalCapabilities& capabilities)
    : coloured_(::has_colors()), sixteenColours_(capabilities.sixteenColours) {}

short ColourPairs::use(short pair) {
  // Pair 0, the terminal's own colours, cannot be set.
  if (!coloured_ || pair <= 0 || ready_.test(static_cast<size_t>(pair))) return pair;
  const int colours = sixteenColours_ ? 16 : 8;
  const int number = sixteenColours_ ? pair - 1 : pair;
  const int fg = number % colours;
  const int bg = number / colours;
  ::init_pair(pair, static_cast<short>(kTerminalColour[fg & 7] + (fg & 8)), kTerminalColour[bg]);
  ready_.set(static_cast<size_t>(pair));
  return pair;
}

}  // namespace orbloft
