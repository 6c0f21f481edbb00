#include "platform/screen_painter.h"

#include <algorithm>
#include <string>

#include "platform/cell_style.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNeedsStart =
    "ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is ";
inline constexpr std::string_view kNeedsEnd = ". Make it larger to go on.";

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
  const CellStyle style = cellStyle(blank, capabilities_.sixteenColours);
  for (int row = 0; row < size_.lines; ++row) {
    const int from = row < Screen::kRows ? Screen::kCols : 0;
    if (from >= size_.cols) continue;
    output_.moveTo(row, from);
    for (int col = from; col < size_.cols; ++col) output_.draw(style);
  }
  paintedBorder_ = border;
}

void ScreenPainter::paintCells(const Screen& screen) {
  // Only the cells that changed are drawn; the cursor moves only to skip cells that did not.
  for (int row = 1; row <= Screen::kRows; ++row) {
    const size_t rowStart = static_cast<size_t>((row - 1) * Screen::kCols);
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      Cell& shown = shown_[rowStart + static_cast<size_t>(col - 1)];
      if (allPainted_ && shown == cell) continue;
      shown = cell;
      output_.moveTo(row - 1, col - 1);
      output_.draw(cellStyle(cell, capabilities_.sixteenColours));
    }
  }
  allPainted_ = true;
  paintedRevision_ = screen.revision();
}

void ScreenPainter::placeCursor(const Screen& screen) {
  if (screen.cursorShown()) output_.moveTo(screen.row() - 1, screen.col() - 1);
  output_.showCursor(screen.cursorShown());
}

}  // namespace orbloft
