#include "common/screen.h"

#include <algorithm>

namespace orbloft {

Screen::Screen() {
  cells_.fill(Cell{});
}

void Screen::locate(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) ++offScreenPlaces_;
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::color(int fg, int bg) {
  fg_ = static_cast<uint8_t>(fg & 31);
  bg_ = static_cast<uint8_t>(bg & 7);
}

void Screen::color(int fg, int bg, int border) {
  color(fg, bg);
  border_ = static_cast<uint8_t>(border & 7);
  ++revision_;
}

void Screen::print(std::string_view text) {
  for (char c : text) put(static_cast<uint8_t>(c));
  ++revision_;
}

void Screen::printAt(int row, int col, std::string_view text) {
  if (row < 1 || row > kRows || col > kCols) return;
  if (col < 1) {
    const size_t before = static_cast<size_t>(1 - col);
    text.remove_prefix(before < text.size() ? before : text.size());
    col = 1;
  }
  locate(row, col);
  print(text.substr(0, static_cast<size_t>(kCols - col + 1)));
}

void Screen::printAt(int row, int col, std::string_view text, ColourPair colours) {
  const uint8_t fg = fg_;
  const uint8_t bg = bg_;
  color(colours);
  printAt(row, col, text);
  fg_ = fg;
  bg_ = bg;
}

void Screen::printLine(std::string_view text) {
  print(text);
  newLine();
}

void Screen::cls() {
  cells_.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  ++revision_;
}

void Screen::clearIn(ColourPair colours) {
  color(colours.fg, colours.bg, colours.bg);
  cls();
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(kCols);
  for (int col = 1; col <= kCols; ++col) text += static_cast<char>(cell(row, col).ch);
  return text;
}

void Screen::put(uint8_t ch) {
  if (col_ > kCols) return;  // row 25 is full
  cells_[index(row_, col_)] = Cell{ch, fg_, bg_};
  if (col_ < kCols) {
    ++col_;
  } else if (row_ == kRows) {
    col_ = kCols + 1;
  } else {
    newLine();
  }
}

void Screen::newLine() {
  col_ = 1;
  if (row_ == kRows) return;
  if (row_ == kScrollRows) {
    scrollUp();
  } else {
    ++row_;
  }
}

void Screen::scrollUp() {
  std::copy(cells_.begin() + kCols, cells_.begin() + kScrollRows * kCols, cells_.begin());
  std::fill(cells_.begin() + (kScrollRows - 1) * kCols, cells_.begin() + kScrollRows * kCols,
            Cell{' ', fg_, bg_});
  ++revision_;
}

}  // namespace orbloft
