#include "platform/cell_style.h"

#include "platform/pc_palette.h"

namespace orbloft {

namespace {

// The look of cells drawn with attributes alone.
CellLook attributesOnly(int fg, int bg, bool blink) {
  CellLook look{{' ', 0}, true};
  look.blank.blink = blink;
  if (fg == bg) {
    // The cell shows its one colour whatever the character (the text field's block is white
    // on white): a blank, light where the colour is not black.
    look.showsCharacter = false;
    look.blank.blink = false;
    look.blank.reverse = bg != 0;
    return look;
  }
  look.blank.bold = (fg & 8) != 0;
  look.blank.reverse = lightness(kPcPalette[bg]) > lightness(kPcPalette[fg]);
  return look;
}

}  // namespace

CellLook cellLook(uint8_t cellFg, uint8_t cellBg, CellColours colours) {
  const int fg = cellFg & 15;
  const int bg = cellBg & 7;
  const bool blink = (cellFg & 16) != 0;
  if (colours == CellColours::kNone) return attributesOnly(fg, bg, blink);
  CellLook look{{' ', 0}, true};
  look.blank.blink = blink;
  if (colours == CellColours::kSixteen) {
    look.blank.pair = colourPair(fg, bg, true);
    return look;
  }
  look.blank.bold = (fg & 8) != 0;
  if (bg == 0 && fg == 0) {
    look.showsCharacter = false;
    look.blank.pair = colourPair(7, 0, false);
  } else if (bg == 0 && fg == 8) {
    look.blank.bold = false;
    look.blank.dim = true;
    look.blank.pair = colourPair(7, 0, false);
  } else {
    look.blank.pair = colourPair(fg & 7, bg, false);
  }
  return look;
}

CellStyle cellStyle(const Cell& cell, CellColours colours) {
  return styleIn(cellLook(cell.fg, cell.bg, colours), cell);
}

}  // namespace orbloft
