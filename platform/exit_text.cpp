#include "platform/exit_text.h"

#include "common/utf8.h"
#include "platform/line_drawing.h"

namespace orbloft {

std::string exitText(const Screen& screen, bool utf8) {
  // Each row as far as its last cell that shows anything, its trailing blanks dropped, and
  // the rows after the last one that is not blank dropped at the end.
  std::string out;
  size_t kept = 0;  // the length of the rows down to the last one that is not blank
  for (int row = 1; row <= Screen::kRows; ++row) {
    const Cell* cells = &screen.cell(row, 1);
    int end = Screen::kCols;
    while (end > 0 && (cells[end - 1].ch == ' ' || cells[end - 1].ch == Cell::kRightHalf) &&
           cells[end - 1].mark == 0) {
      --end;
    }
    const size_t start = out.size();
    for (int col = 0; col < end; ++col) {
      const Cell& cell = cells[col];
      if (cell.ch == Cell::kRightHalf) {
        if (!utf8) out += ' ';  // the '?' of a wide character keeps its two cells
      } else if (utf8) {
        appendUtf8(out, cell.ch);
        if (cell.mark != 0) appendUtf8(out, cell.mark);
      } else {
        out += fallbackOf(cell.ch).ascii;
      }
    }
    const size_t last = out.find_last_not_of(' ');
    out.resize(last == std::string::npos || last < start ? start : last + 1);
    out += '\n';
    if (end > 0) kept = out.size();
  }
  out.resize(kept);
  return out;
}

}  // namespace orbloft
