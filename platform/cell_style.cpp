#include "platform/cell_style.h"

#include "platform/pc_palette.h"

namespace orbloft {

namespace {

// The style of a cell drawn with attributes alone.
CellStyle attributesOnly(const Cell& cell) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  CellStyle style{cell.ch, 0};
  style.mark = cell.mark;
  style.blink = (cell.fg & 16) != 0;
  if (fg == bg) {
    // The cell shows its one colour whatever the character (the text field's block is white
    // on white): a blank, light where the colour is not black.
    style.glyph = ' ';
    style.mark = 0;
    style.blink = false;
    style.reverse = bg != 0;
    return style;
  }
  style.bold = (fg & 8) != 0;
  style.reverse = lightness(kPcPalette[bg]) > lightness(kPcPalette[fg]);
  return style;
}

}  // namespace

CellStyle cellStyle(const Cell& cell, CellColours colours) {
  if (colours == CellColours::kNone) return attributesOnly(cell);
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  CellStyle style{cell.ch, 0};
  style.mark = cell.mark;
  style.blink = (cell.fg & 16) != 0;
  if (colours == CellColours::kSixteen) {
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
