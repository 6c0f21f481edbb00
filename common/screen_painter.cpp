#include "common/screen_painter.h"

#include <curses.h>

#include <cwchar>
#include <string>
// curses names a macro after a word the screen model uses.
#undef border

#include "common/cell_style.h"
#include "common/cp437.h"
#include "common/line_drawing.h"

namespace orbloft {

void ScreenPainter::resize(TerminalSize size) {
  size_ = size;
  forget();
}

void ScreenPainter::forget() {
  allPainted_ = false;
  paintedBorder_ = -1;
}

void ScreenPainter::paint(const Screen& screen) {
  if (size_.lines < Screen::kRows || size_.cols < Screen::kCols) {
    paintTooSmallNotice();
    return;
  }
  if (paintedBorder_ != screen.border()) paintBorder(screen.border());
  if (!allPainted_ || paintedRevision_ != screen.revision()) paintCells(screen);
  if (screen.cursorShown()) {
    ::leaveok(stdscr, FALSE);
    ::curs_set(1);
    move(screen.row() - 1, screen.col() - 1);
  } else {
    ::leaveok(stdscr, TRUE);
    ::curs_set(0);
  }
}

void ScreenPainter::paintTooSmallNotice() {
  erase();
  std::string notice = "ORB*LOFT needs a terminal of 80x25; this one is " +
                       std::to_string(size_.cols) + "x" + std::to_string(size_.lines) + ".";
  mvaddnstr(0, 0, notice.c_str(), size_.cols);
  forget();
}

void ScreenPainter::paintBorder(int border) {
  Cell blank{' ', static_cast<uint8_t>(border), static_cast<uint8_t>(border)};
  attrset(COLOR_PAIR(cellStyle(blank, capabilities_.sixteenColours).pair));
  for (int row = 0; row < size_.lines; ++row) {
    int from = row < Screen::kRows ? Screen::kCols : 0;
    if (from < size_.cols) mvhline(row, from, ' ', size_.cols - from);
  }
  attrset(A_NORMAL);
  paintedBorder_ = border;
}

void ScreenPainter::paintCells(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      size_t at = static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
      if (allPainted_ && shown_[at] == cell) continue;
      shown_[at] = cell;
      paintCell(row, col, cell);
    }
  }
  allPainted_ = true;
  paintedRevision_ = screen.revision();
}

void ScreenPainter::paintCell(int row, int col, const Cell& cell) {
  CellStyle style = cellStyle(cell, capabilities_.sixteenColours);
  attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.dim ? A_DIM : A_NORMAL) |
                      (style.blink ? A_BLINK : A_NORMAL);
  if (capabilities_.utf8) {
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(style.glyph)), L'\0'};
    cchar_t drawn;
    ::setcchar(&drawn, glyph, attributes, style.pair, nullptr);
    mvadd_wch(row - 1, col - 1, &drawn);
    return;
  }
  FallbackGlyph glyph = fallbackGlyph(style.glyph);
  chtype drawn = glyph.lineDrawing != 0 ? NCURSES_ACS(glyph.lineDrawing)
                                        : static_cast<chtype>(static_cast<uint8_t>(glyph.ascii));
  mvaddch(row - 1, col - 1, drawn | attributes | COLOR_PAIR(style.pair));
}

}  // namespace orbloft
