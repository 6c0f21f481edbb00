#include "common/screen.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/unicode_tables.h"
#include "common/utf8.h"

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
  // Out-of-range colours wrap round: a background of 9 becomes 1.
  fg_ = static_cast<uint8_t>(fg & 31);
  bg_ = static_cast<uint8_t>(bg & 7);
}

void Screen::color(int fg, int bg, int border) {
  color(fg, bg);
  border_ = static_cast<uint8_t>(border & 7);
  ++revision_;
}

void Screen::print(std::string_view text) {
  while (!text.empty()) put(takeCharacter(text));
  ++revision_;
}

void Screen::printCharacter(char32_t ch) {
  put(ch);
  ++revision_;
}

void Screen::printAt(int row, int col, std::string_view text) {
  if (row < 1 || row > kRows || col > kCols) return;
  // The cells left of column 1 are left out; a wide character across the edge leaves a
  // blank in column 1.
  bool blankFirst = false;
  while (col < 1 && !text.empty()) {
    std::string_view rest = text;
    col += cellWidth(takeCharacter(rest));
    text = rest;
    while (!text.empty()) {
      std::string_view next = text;
      if (cellWidth(takeCharacter(next)) != 0) break;
      text = next;  // the marks of a character left out go with it
    }
    blankFirst = col > 1;
  }
  if (col < 1) return;
  if (blankFirst) {
    col = 1;
    text = fittingWidth(text, kCols - 1);
    locate(row, col);
    put(' ');
    print(text);
    return;
  }
  locate(row, col);
  print(fittingWidth(text, kCols - col + 1));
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
  dropClickTargets();
  ++revision_;
}

void Screen::clearIn(ColourPair colours) {
  color(colours.fg, colours.bg, colours.bg);
  cls();
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(kCols);
  for (int col = 1; col <= kCols; ++col) {
    const Cell& here = cell(row, col);
    if (here.ch == Cell::kRightHalf) continue;
    appendUtf8(text, here.ch);
    if (here.mark != 0) appendUtf8(text, here.mark);
  }
  return text;
}

void Screen::clickable(int row, int col, int width, std::vector<Key> keys) {
  setClickTarget(row, col, width, std::move(keys), col, col + width - 1);
}

void Screen::clickableWhileRowStands(int row, int col, int width, Key key) {
  setClickTarget(row, col, width, {key}, 1, kCols);
}

void Screen::setClickTarget(int row, int col, int width, std::vector<Key> keys, int watchedFrom,
                            int watchedTo) {
  if (row < 1 || row > kRows) return;
  const int first = std::max(col, 1);
  const int last = std::min(col + width - 1, kCols);
  if (first > last) return;
  std::erase_if(clickTargets_, [&](const ClickTarget& target) {
    return target.row == row && target.col <= last && target.col + target.width - 1 >= first;
  });
  if (keys.empty()) return;
  ClickTarget target{row, first, last - first + 1, std::move(keys), std::max(watchedFrom, 1), {}};
  for (int c = target.watchedFrom; c <= std::min(watchedTo, kCols); ++c) {
    target.shown.push_back(cell(row, c));
  }
  clickTargets_.push_back(std::move(target));
}

void Screen::clickablePrinted(int row, int col, std::vector<Key> keys) {
  int end = row_ == row ? col_ : kCols + 1;
  while (end > col && end - 1 >= 1 && cell(row, end - 1).ch == ' ') --end;
  clickable(row, col, end - col, std::move(keys));
}

void Screen::dropClickTargets() {
  clickTargets_.clear();
  wheel_ = WheelKeys{};
}

std::vector<Key> Screen::clickKeys(int row, int col) const {
  for (const ClickTarget& target : clickTargets_) {
    if (target.row != row || col < target.col || col >= target.col + target.width) continue;
    for (size_t c = 0; c < target.shown.size(); ++c) {
      if (cell(row, target.watchedFrom + static_cast<int>(c)) != target.shown[c]) return {};
    }
    return target.keys;
  }
  return {};
}

std::vector<Key> Screen::wheelKeys(bool up) const {
  const std::optional<Key> key = up ? wheel_.up : wheel_.down;
  if (!key) return {};
  return std::vector<Key>(static_cast<size_t>(std::max(wheel_.step, 0)), *key);
}

void Screen::put(char32_t ch) {
  // A control code shows as the PC's glyph for it, as the PC's screen did. The PC has none
  // for the C1 codes (0x80-0x9F), which a terminal takes as commands (CSI, OSC) rather than
  // draws: a text from outside (a variable of the environment) shows them as the
  // replacement character.
  if (ch < 32 || ch == 127) {
    ch = cp437ToUnicode(static_cast<uint8_t>(ch));
  } else if (ch >= 0x80 && ch < 0xA0) {
    ch = 0xFFFD;
  }
  const int width = cellWidth(ch);
  if (width == 0) {
    addMark(ch);
    return;
  }
  if (col_ > kCols) return;  // row 25 is full
  if (width == 2 && col_ == kCols) {
    // No room for both halves: the last column stays blank, the character goes on.
    setCell(row_, col_, Cell{' ', fg_, bg_});
    advance();
    if (col_ > kCols) return;
  }
  setCell(row_, col_, Cell{ch, fg_, bg_});
  if (width == 2) {
    setCell(row_, col_ + 1, Cell{Cell::kRightHalf, fg_, bg_});
    advance();
  }
  advance();
}

void Screen::addMark(char32_t mark) {
  // Format characters (joiners, direction marks) and variation selectors are not drawn: a
  // terminal would join or widen what they follow, and the cells would no longer match it.
  const bool variationSelector = (mark >= 0xFE00 && mark <= 0xFE0F) || mark >= 0xE0100;
  if (variationSelector || !unicode_tables::inRanges(unicode_tables::kMarks, mark)) return;
  int col = std::min(col_, kCols + 1) - 1;
  if (col >= 1 && cells_[index(row_, col)].ch == Cell::kRightHalf) --col;
  if (col < 1) return;
  Cell& base = cells_[index(row_, col)];
  if (base.mark == 0) base.mark = mark;
}

void Screen::advance() {
  if (col_ < kCols) {
    ++col_;
  } else if (row_ == kRows) {
    col_ = kCols + 1;
  } else {
    newLine();
  }
}

void Screen::setCell(int row, int col, Cell cell) {
  Cell& here = cells_[index(row, col)];
  if (cell.ch != Cell::kRightHalf && here.ch == Cell::kRightHalf && col > 1) {
    cells_[index(row, col - 1)].ch = ' ';
    cells_[index(row, col - 1)].mark = 0;
  }
  if (col < kCols && cells_[index(row, col + 1)].ch == Cell::kRightHalf &&
      here.ch != Cell::kRightHalf) {
    cells_[index(row, col + 1)].ch = ' ';
  }
  here = cell;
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
