/*
 * Draws a Screen with curses and repaints only what differs from what it drew last. paint()
 * compares the border and the revision with the remembered ones, and paintCells() then goes cell
 * by cell. A window that is too small gets a notice instead. After that notice, or a resize,
 * forget() drops the memory, so the next paint that fits draws everything again.
 */
#include "common/screen_painter.h"

#include <curses.h>

#include <algorithm>
#include <cwchar>
#include <string>
// curses names a macro after a word the screen model uses.
#undef border

#include "common/cell_style.h"
#include "common/cp437.h"
#include "common/line_drawing.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNeedsStart =
    "ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is ";
inline constexpr std::string_view kNeedsEnd = ". Make it larger to go on.";

}  // namespace

std::vector<std::string> tooSmallNotice(TerminalSize size) {
  const std::string text = std::string(kNeedsStart) + std::to_string(size.cols) + "x" +
                           std::to_string(size.lines) + std::string(kNeedsEnd);
  // At least 1, since a width of 0 would add empty rows without getting on in the text.
  const size_t width = static_cast<size_t>(std::max(size.cols, 1));
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < text.size() && static_cast<int>(rows.size()) < size.lines) {
    size_t end = std::min(at + width, text.size());
    // A row ends after a whole word where it can; a word longer than a row is cut.
    if (end < text.size() && text[end] != ' ') {
      // At 40 columns the cut would fall inside "columns", so the first row ends after "80" and is
      // 38 characters long.
      size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > at) end = blank;
    }
    rows.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(' ', end);
    if (at == std::string::npos) break;
  }
  return rows;
}

void ScreenPainter::resize(TerminalSize size) {
  size_ = size;
  forget();
}

void ScreenPainter::forget() {
  allPainted_ = false;
  // No border has the value -1, so the next comparison fails and the border is drawn.
  paintedBorder_ = -1;
}

void ScreenPainter::paint(const Screen& screen) {
  if (tooSmall()) {
    paintTooSmallNotice();
    return;
  }
  if (paintedBorder_ != screen.border()) paintBorder(screen.border());
  if (!allPainted_ || paintedRevision_ != screen.revision()) paintCells(screen);
  if (screen.cursorShown()) {
    ::leaveok(stdscr, FALSE);
    ::curs_set(1);
    // This comes after the painting, which moves the curses cursor, and does not depend on the
    // revision, which a cursor move alone leaves as it was.
    move(screen.row() - 1, screen.col() - 1);
  } else {
    ::leaveok(stdscr, TRUE);
    ::curs_set(0);
  }
}

void ScreenPainter::paintTooSmallNotice() {
  erase();
  std::vector<std::string> rows = tooSmallNotice(size_);
  for (size_t row = 0; row < rows.size(); ++row) {
    mvaddnstr(static_cast<int>(row), 0, rows[row].c_str(), size_.cols);
  }
  ::leaveok(stdscr, TRUE);
  ::curs_set(0);
  forget();
}

void ScreenPainter::paintBorder(int border) {
  Cell blank{' ', static_cast<uint8_t>(border), static_cast<uint8_t>(border)};
  attrset(COLOR_PAIR(cellStyle(blank, capabilities_.sixteenColours).pair));
  for (int row = 0; row < size_.lines; ++row) {
    // In a window of 100 by 30, the first 25 rows get 20 blanks from column 81 on and the last
    // five get 100.
    int from = row < Screen::kRows ? Screen::kCols : 0;
    if (from < size_.cols) mvhline(row, from, ' ', size_.cols - from);
  }
  // mvaddch() would mix a colour pair left set here into the characters it draws.
  attrset(A_NORMAL);
  paintedBorder_ = border;
}

void ScreenPainter::paintCells(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      size_t at = static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
      // Until allPainted_ is set, shown_ does not match the terminal and is not consulted.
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
  // The cast through uint8_t keeps a character of 128 or more from spreading its sign into the
  // attribute bits.
  chtype drawn = glyph.lineDrawing != 0 ? NCURSES_ACS(glyph.lineDrawing)
                                        : static_cast<chtype>(static_cast<uint8_t>(glyph.ascii));
  mvaddch(row - 1, col - 1, drawn | attributes | COLOR_PAIR(style.pair));
}

}  // namespace orbloft
