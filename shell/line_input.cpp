#include "shell/line_input.h"

#include <algorithm>

#include "common/utf8.h"

namespace orbloft {

// Row 2, column 5 becomes the 0-based offset kCols + 4, which place divides back into row and
// column.
EchoedLine::EchoedLine(Screen& screen, int room)
    : screen_(screen),
      startOffset_((screen.row() - 1) * Screen::kCols + (screen.col() - 1)),
      room_(room) {
  screen_.showCursor(true);
}

EchoedLine::~EchoedLine() {
  screen_.showCursor(false);
}

bool EchoedLine::take(Key key) {
  if (key.isExtended()) return false;
  if (key == keys::kEnter) return true;
  if (key == keys::kBackspace) {
    if (!text_.empty()) {
      // Measured before the cut: redraw must blank the difference in width, which need not be one
      // cell.
      const int before = textWidth(text_);
      text_.resize(firstCharacters(text_, characterCount(text_) - 1).size());
      redraw(static_cast<size_t>(before - textWidth(text_)));
    }
  } else if (key.code >= 32 && textWidth(text_) + cellWidth(key.code) <= room_) {
    text_ += key.text();
    redraw(0);
  }
  return false;
}

void EchoedLine::erase() {
  auto erased = static_cast<size_t>(textWidth(text_));
  text_.clear();
  redraw(erased);
}

void EchoedLine::place(size_t length) {
  int offset = startOffset_ + static_cast<int>(length);
  screen_.locate(offset / Screen::kCols + 1, offset % Screen::kCols + 1);
}

void EchoedLine::redraw(size_t erased) {
  place(0);
  screen_.print(text_);
  const auto shown = static_cast<size_t>(textWidth(text_));
  place(shown);
  screen_.print(std::string(erased, ' '));
  // Printing the blanks moved the cursor past the end of the text.
  place(shown);
}

int roomOnRow(const Screen& screen) {
  // In the last column this is 0, so nothing with a width fits.
  return std::max(0, Screen::kCols - screen.col());
}

std::optional<std::string> lineInput(Screen& screen, Terminal& terminal) {
  EchoedLine line(screen, roomOnRow(screen));
  for (;;) {
    auto key = terminal.waitKey(Terminal::kForever);
    if (!key) continue;
    if (*key == keys::kQuit) return std::nullopt;
    if (*key == keys::kEsc) {
      line.erase();
    } else if (line.take(*key)) {
      return line.text();
    }
  }
}

}  // namespace orbloft
