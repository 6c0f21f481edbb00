#include "platform/exit_text.h"

#include "common/utf8.h"
#include "platform/line_drawing.h"

namespace orbloft {

std::string exitText(const Screen& screen, bool utf8) {
  int last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (screen.rowText(row).find_first_not_of(' ') != std::string::npos) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) {
    std::string text;
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (cell.ch == Cell::kRightHalf) {
        if (!utf8) text += ' ';  // the '?' of a wide character keeps its two cells
      } else if (utf8) {
        appendUtf8(text, cell.ch);
        if (cell.mark != 0) appendUtf8(text, cell.mark);
      } else {
        text += fallbackOf(cell.ch).ascii;
      }
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out += text;
    out += '\n';
  }
  return out;
}

}  // namespace orbloft
