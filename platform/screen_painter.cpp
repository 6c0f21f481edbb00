#include "platform/screen_painter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/cell_style.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNeedsStart =
    "ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is ";
inline constexpr std::string_view kNeedsEnd = ". Make it larger to go on.";
// Keys act on a screen the user cannot see and are dropped, all but the one that ends the
// program: a window that cannot be made larger never locks the user in.
inline constexpr std::string_view kQuitLine = "Press Ctrl-\\ to quit.";

// `text` in rows of at most `width` characters, ended after a whole word where they can be;
// a word longer than a row is cut.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = std::min(at + width, text.size());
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

// The row and column of the first cell in reading order whose character blinks.
std::optional<std::pair<int, int>> firstBlinkingCell(const Screen& screen) {
  constexpr int kBlinks = blinking(0);  // the part of a foreground that makes it blink
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      if ((screen.cell(row, col).fg & kBlinks) != 0) return std::pair{row, col};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> tooSmallNotice(TerminalSize size) {
  const std::string needs = std::string(kNeedsStart) + std::to_string(size.cols) + "x" +
                            std::to_string(size.lines) + std::string(kNeedsEnd);
  const size_t width = static_cast<size_t>(std::max(size.cols, 1));
  const size_t lines = static_cast<size_t>(std::max(size.lines, 1));
  std::vector<std::string> rows = wrapped(needs, width);
  std::vector<std::string> quit = wrapped(std::string(kQuitLine), width);
  // The way out keeps its rows on a short terminal; what the program needs keeps one at
  // least.
  const size_t quitRows = std::min(quit.size(), lines - 1);
  rows.resize(std::min(rows.size(), lines - quitRows));
  rows.insert(rows.end(), quit.begin(), quit.begin() + static_cast<std::ptrdiff_t>(quitRows));
  return rows;
}

void ScreenPainter::resize(TerminalSize size) {
  size_ = size;
  origin_ = {std::max(size.lines - Screen::kRows, 0) / 2,
             std::max(size.cols - Screen::kCols, 0) / 2};
  output_.resize(size);
  forget();
}

void ScreenPainter::forget() {
  allPainted_ = false;
  noticeShown_ = false;
  paintedBorder_ = -1;
}

void ScreenPainter::paint(const Screen& screen) {
  if (tooSmall()) {
    if (!noticeShown_) paintTooSmallNotice();
  } else {
    if (!allPainted_) output_.clear();
    if (paintedBorder_ != screen.border()) paintBorder(screen.border());
    if (!allPainted_ || paintedRevision_ != screen.revision()) paintCells(screen);
    placeCursor(screen);
  }
  output_.flush();
}

void ScreenPainter::paintTooSmallNotice() {
  forget();
  output_.clear();
  std::vector<std::string> rows = tooSmallNotice(size_);
  for (size_t row = 0; row < rows.size(); ++row) {
    output_.moveTo(static_cast<int>(row), 0);
    output_.drawPlain(rows[row]);
  }
  output_.showCursor(false);
  noticeShown_ = true;
}

void ScreenPainter::paintBorder(int border) {
  Cell blank{' ', static_cast<uint8_t>(border), static_cast<uint8_t>(border)};
  const CellStyle style = cellStyle(blank, capabilities_.colours);
  // Every cell of the terminal around the screen: whole rows above and below it, and either
  // side of it on its rows.
  const int screenEnd = origin_.col + Screen::kCols;
  for (int row = 0; row < size_.lines; ++row) {
    const bool besideScreen = row >= origin_.row && row < origin_.row + Screen::kRows;
    if (besideScreen && origin_.col > 0) {
      output_.moveTo(row, 0);
      for (int col = 0; col < origin_.col; ++col) output_.draw(style);
    }
    const int from = besideScreen ? screenEnd : 0;
    if (from >= size_.cols) continue;
    output_.moveTo(row, from);
    for (int col = from; col < size_.cols; ++col) output_.draw(style);
  }
  paintedBorder_ = border;
}

void ScreenPainter::paintCells(const Screen& screen) {
  // Only the cells that changed are drawn; the cursor moves only to skip cells that did not.
  // Each run of changed cells in the same colours along a row is drawn in one go, its look
  // worked out once.
  int lookColours = -1;
  CellLook look{};
  for (int row = 1; row <= Screen::kRows; ++row) {
    const Cell* cells = &screen.cell(row, 1);
    Cell* shown = &shown_[static_cast<size_t>((row - 1) * Screen::kCols)];
    int col = 0;  // from 0 along the row
    while (col < Screen::kCols) {
      if (allPainted_ && shown[col] == cells[col]) {
        ++col;
        continue;
      }
      const uint8_t fg = cells[col].fg;
      const uint8_t bg = cells[col].bg;
      int first = col;
      for (; col < Screen::kCols && (!allPainted_ || shown[col] != cells[col]) &&
             cells[col].fg == fg && cells[col].bg == bg;
           ++col) {
        shown[col] = cells[col];
      }
      // The right half of a wide character is drawn with its left half.
      while (first < col && cells[first].ch == Cell::kRightHalf) ++first;
      if (first == col) continue;
      if (const int colours = fg << 8 | bg; colours != lookColours) {
        look = cellLook(fg, bg, capabilities_.colours);
        lookColours = colours;
      }
      output_.drawRun(look, cells + first, static_cast<size_t>(col - first), origin_.row + row - 1,
                      origin_.col + first);
    }
  }
  allPainted_ = true;
  paintedRevision_ = screen.revision();
}

void ScreenPainter::placeCursor(const Screen& screen) {
  // The terminal's cursor stands where the screen shows it (line input), else on what
  // blinks first (the blinking field, a form's field, the blinking cursor), so that a
  // terminal that does not blink still shows where typing goes.
  std::optional<std::pair<int, int>> at;
  if (screen.cursorShown()) {
    at = {screen.row(), screen.col()};
  } else {
    at = firstBlinkingCell(screen);
  }
  if (at) output_.moveTo(origin_.row + at->first - 1, origin_.col + at->second - 1);
  output_.showCursor(at.has_value());
}

}  // namespace orbloft
