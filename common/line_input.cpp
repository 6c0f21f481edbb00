/*
 * Reads a line key by key, holding it in a string and repainting it from the start cell after each
 * edit. Positions are worked out from one running cell offset, so the text can wrap from row to
 * row. The cursor is shown only while the loop runs.
 */
#include "common/line_input.h"

namespace orbloft {

std::string lineInput(Screen& screen, Terminal& terminal) {
  const int startRow = screen.row();
  const int startCol = screen.col();
  const int startOffset = (startRow - 1) * Screen::kCols + (startCol - 1);
  // The last cell usable without scrolling: row 24, column 79.
  const int room = startRow > Screen::kScrollRows
                       ? Screen::kCols - startCol
                       : Screen::kScrollRows * Screen::kCols - 1 - startOffset;
  auto place = [&](size_t length) {
    // Offset kCols + 4 becomes row 2, column 5.
    int offset = startOffset + static_cast<int>(length);
    screen.locate(offset / Screen::kCols + 1, offset % Screen::kCols + 1);
  };
  // Redraws the text and blanks the `erased` cells after it.
  auto redraw = [&](const std::string& text, size_t erased) {
    place(0);
    screen.print(text);
    place(text.size());
    screen.print(std::string(erased, ' '));
    // Printing the blanks moved the cursor on, so it is set back to the end of the text.
    place(text.size());
  };
  std::string text;
  screen.showCursor(true);
  for (;;) {
    auto key = terminal.waitKey(Terminal::kForever);
    if (!key || key->isExtended()) continue;
    if (*key == keys::kEnter) break;
    if (*key == keys::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        redraw(text, 1);
      }
    } else if (*key == keys::kEsc) {
      // Taken before the text is cleared, as it tells how many cells to blank.
      size_t erased = text.size();
      text.clear();
      redraw(text, erased);
    } else if (key->code >= 32 && static_cast<int>(text.size()) < room) {
      text += static_cast<char>(key->code);
      redraw(text, 0);
    }
  }
  screen.showCursor(false);
  return text;
}

}  // namespace orbloft
