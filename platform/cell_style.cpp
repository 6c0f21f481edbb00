#include "platform/cell_style.h"

namespace orbloft {

CellStyle cellStyle(const Cell& cell, bool sixteenColours) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  CellStyle style{cell.ch, 0};
  style.mark = cell.mark;
  style.blink = (cell.fg & 16) != 0;
  if (sixteenColours) {
    style.pair = colourPair(fg, bg, true);
    return style;
  }
  style.bold = (fg & 8) != 0;
  if (bg == 0 && fg == 0) {
    style.glyph = ' ';
    style.mark = 0;
    style.pair = colourPair(7, 0, false);
  } else if (bg == 0 && fg == 8) {
    style.bold = false;
    style.dim = true;
    style.pair = colourPair(7, 0, false);
  } else {
    style.pair = colourPair(fg & 7, bg, false);
  }
  return style;
}

}  // namespace orbloft
