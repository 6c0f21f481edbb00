#include "shell/line_input.h"

#include <algorithm>

namespace orbloft {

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
      text_.pop_back();
      redraw(1);
    }
  } else if (key.code >= 32 && static_cast<int>(text_.size()) < room_) {
    text_ += static_cast<char>(key.code);
    redraw(0);
  }
  return false;
}

void EchoedLine::erase() {
  size_t erased = text_.size();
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
  place(text_.size());
  screen_.print(std::string(erased, ' '));
  place(text_.size());
}

int roomOnRow(const Screen& screen) {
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
