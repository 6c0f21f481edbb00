// How a screen cell is drawn on a terminal: its glyph, its colour pair and the attributes
// that stand in for what the terminal's colours cannot show.
#pragma once

#include <cstdint>

#include "common/screen.h"

namespace orbloft {

// The terminal colour numbers of the PC colours 0-7 (black, blue, green, cyan, red,
// magenta, brown, white): terminals order them black, red, green, yellow, blue, ...
inline constexpr short kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How cells take colours on the terminal: not at all (attributes only, for NO_COLOR or a
// terminal without colours), eight (the bright foregrounds bold), or all sixteen.
enum class CellColours { kNone, kEight, kSixteen };

struct CellStyle {
  char32_t glyph;  // the character to draw
  short pair;      // the colour pair (see colourPair); 0 without colours
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  char32_t mark = 0;  // a combining mark drawn on the glyph, or 0
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The pair number of a foreground (0-15 with sixteen colours, else 0-7) on a background.
// With eight colours pair 0, the terminal's own default colours, is never used.
inline short colourPair(int fg, int bg, bool sixteenColours) {
  return static_cast<short>(sixteenColours ? 1 + bg * 16 + fg : bg * 8 + fg);
}

// The style of a cell. With sixteen colours the bright foregrounds are colours 8-15; with
// eight they are bold. Black on black shows nothing and is drawn as a blank; dark grey on
// black, which eight colours lack, is dim white. Without colours the bright foregrounds
// are bold, a background lighter than its foreground is reverse video (the editor's table,
// its blinking field), and a cell whose foreground is its background, which shows that one
// colour, a blank: in reverse video unless the colour is black.
CellStyle cellStyle(const Cell& cell, CellColours colours);

// How every cell of one foreground (with its blink bit) and background is drawn: the style of
// a blank in them, and whether a cell shows its own character and mark in that style or,
// showing only its colour, the blank. A screen has few of these, so that a painter works
// each out once for all its cells.
struct CellLook {
  CellStyle blank;
  bool showsCharacter;
};
CellLook cellLook(uint8_t fg, uint8_t bg, CellColours colours);
// The style of a cell of that look.
inline CellStyle styleIn(const CellLook& look, const Cell& cell) {
  CellStyle style = look.blank;
  if (look.showsCharacter) {
    style.glyph = cell.ch;
    style.mark = cell.mark;
  }
  return style;
}

}  // namespace orbloft
