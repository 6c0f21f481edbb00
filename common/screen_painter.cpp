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

// The curses attributes that stand in for what the colours cannot show.
attr_t attributesOf(const CellStyle& style) {
  return (style.bold ? A_BOLD : A_NORMAL) | (style.dim ? A_DIM : A_NORMAL) |
         (style.blink ? A_BLINK : A_NORMAL);
}

// Fills `run` with the curses cells of `length` screen cells from (row, col), each made by
// `make` from its style (with `sixteenColours` or not). A cell equal to the one before it (most are
// blanks) reuses what was made for that one.
template <typename Drawn, typename Make>
void fillRun(const Screen& screen, int row, int col, int length, bool sixteenColours, Drawn* run,
             Make make) {
  for (int i = 0; i < length; ++i) {
    const Cell& cell = screen.cell(row, col + i);
    if (i > 0 && cell == screen.cell(row, col + i - 1)) {
      run[i] = run[i - 1];
    } else {
      run[i] = make(cellStyle(cell, sixteenColours));
    }
  }
}

}  // namespace

std::vector<std::string> tooSmallNotice(TerminalSize size) {
  const std::string text = std::string(kNeedsStart) + std::to_string(size.cols) + "x" +
                           std::to_string(size.lines) + std::string(kNeedsEnd);
  const size_t width = static_cast<size_t>(std::max(size.cols, 1));
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < text.size() && static_cast<int>(rows.size()) < size.lines) {
    size_t end = std::min(at + width, text.size());
    // A row ends after a whole word where it can; a word longer than a row is cut.
    if (end < text.size() && text[end] != ' ') {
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
  attrset(COLOR_PAIR(pairs_.use(cellStyle(blank, capabilities_.sixteenColours).pair)));
  for (int row = 0; row < size_.lines; ++row) {
    int from = row < Screen::kRows ? Screen::kCols : 0;
    if (from < size_.cols) mvhline(row, from, ' ', size_.cols - from);
  }
  attrset(A_NORMAL);
  paintedBorder_ = border;
}

void ScreenPainter::paintCells(const Screen& screen) {
  // Only the runs of cells that changed go to curses, a run in one call.
  for (int row = 1; row <= Screen::kRows; ++row) {
    const size_t rowStart = static_cast<size_t>((row - 1) * Screen::kCols);
    int col = 1;
    while (col <= Screen::kCols) {
      const int first = col;
      for (; col <= Screen::kCols; ++col) {
        const Cell& cell = screen.cell(row, col);
        Cell& shown = shown_[rowStart + static_cast<size_t>(col - 1)];
        if (allPainted_ && shown == cell) break;
        shown = cell;
      }
      if (col > first) paintRun(screen, row, first, col - first);
      ++col;  // a cell that did not change
    }
  }
  allPainted_ = true;
  paintedRevision_ = screen.revision();
}

void ScreenPainter::paintRun(const Screen& screen, int row, int col, int length) {
  if (capabilities_.utf8) {
    cchar_t run[Screen::kCols];
    fillRun(screen, row, col, length, capabilities_.sixteenColours, run,
            [&](const CellStyle& style) {
              const wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(style.glyph)), L'\0'};
              cchar_t drawn;
              ::setcchar(&drawn, glyph, attributesOf(style), pairs_.use(style.pair), nullptr);
              return drawn;
            });
    mvadd_wchnstr(row - 1, col - 1, run, length);
    return;
  }
  chtype run[Screen::kCols];
  fillRun(screen, row, col, length, capabilities_.sixteenColours, run, [&](const CellStyle& style) {
    FallbackGlyph glyph = fallbackGlyph(style.glyph);
    chtype drawn = glyph.lineDrawing != 0 ? NCURSES_ACS(glyph.lineDrawing)
                                          : static_cast<chtype>(static_cast<uint8_t>(glyph.ascii));
    return drawn | attributesOf(style) | COLOR_PAIR(pairs_.use(style.pair));
  });
  mvaddchnstr(row - 1, col - 1, run, length);
}

}  // namespace orbloft
