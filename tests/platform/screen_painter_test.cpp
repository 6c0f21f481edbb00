#include "platform/screen_painter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/terminal_type.h"

namespace orbloft {
namespace {

// The notice of a terminal too small, wrapped at word ends to the width it has, on the rows
// it has, with the way out on a line of its own; a word longer than a row is cut. On a
// terminal of too few rows for both, the way out keeps its rows and what is needed one.
TEST(ScreenPainter, TheTooSmallNoticeFitsTheTerminal) {
  using Rows = std::vector<std::string>;
  struct Case {
    TerminalSize size;
    Rows rows;
  } const cases[] = {
      {{24, 80},
       {"ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is 80x24.",
        "Make it larger to go on.", "Press Ctrl-\\ to quit."}},
      {{20, 60},
       {"ORB*LOFT needs a window of at least 80 columns by 25 rows;",
        "this one is 60x20. Make it larger to go on.", "Press Ctrl-\\ to quit."}},
      {{100, 79},
       {"ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is 79x100.",
        "Make it larger to go on.", "Press Ctrl-\\ to quit."}},
      {{4, 20}, {"ORB*LOFT needs a", "window of at least", "Press Ctrl-\\ to", "quit."}},
      {{5, 20},
       {"ORB*LOFT needs a", "window of at least", "80 columns by 25", "Press Ctrl-\\ to", "quit."}},
      {{2, 5}, {"ORB*L", "Press"}},
      {{1, 1}, {"O"}},
      {{5, 1000},
       {"ORB*LOFT needs a window of at least 80 columns by 25 rows; this one is 1000x5. Make "
        "it larger to go on.",
        "Press Ctrl-\\ to quit."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tooSmallNotice(c.size), c.rows) << c.size.cols << "x" << c.size.lines;
  }
}

// A painter on the description of a terminal, whose bytes are caught in a file.
class PaintedTerminal {
 public:
  PaintedTerminal(const char* term, TerminalSize size, CellColours colours = CellColours::kSixteen)
      : loaded_(loadTerminalType(term).known),
        file_(std::tmpfile()),
        output_(::fileno(file_), OutputWishes{}),
        painter_(TerminalCapabilities{true, colours}, output_) {
    EXPECT_TRUE(loaded_) << term;
    painter_.resize(size);
  }
  ~PaintedTerminal() { std::fclose(file_); }
  PaintedTerminal(const PaintedTerminal&) = delete;
  PaintedTerminal& operator=(const PaintedTerminal&) = delete;

  ScreenPainter& painter() { return painter_; }
  // Paints the screen and returns what that sent.
  std::string paint(const Screen& screen) {
    painter_.paint(screen);
    std::string sent;
    std::fseek(file_, static_cast<long>(read_), SEEK_SET);
    for (int c; (c = std::fgetc(file_)) != EOF;) sent += static_cast<char>(c);
    read_ += sent.size();
    return sent;
  }

 private:
  bool loaded_;
  std::FILE* file_;
  TerminalOutput output_;
  ScreenPainter painter_;
  size_t read_ = 0;
};

// The terminal's cursor stands where typing goes: where the screen shows its cursor (line
// input), else on the first cell that blinks (the blinking field, a form's field, the
// blinking cursor); hidden where nothing blinks.
TEST(ScreenPainter, TheCursorStandsWhereTypingGoes) {
  const std::string shown = "\x1b[34h\x1b[?25h", hidden = "\x1b[?25l";
  PaintedTerminal terminal("tmux-256color", {25, 80});
  Screen screen;
  screen.printAt(2, 1, "plain");
  EXPECT_TRUE(terminal.paint(screen).ends_with(hidden));
  screen.printAt(23, 31, "_", {blinkingBright(kWhite), kBlack});
  screen.printAt(4, 16, "Today", {blinking(kBlack), kWhite});
  EXPECT_TRUE(terminal.paint(screen).ends_with("\x1b[4;16H" + shown)) << "the blinking field";
  screen.printAt(4, 16, "Today", {kBlack, kWhite});
  EXPECT_TRUE(terminal.paint(screen).ends_with("\x1b[23;31H")) << "the prompt's cursor";
  screen.locate(10, 5);
  screen.showCursor(true);
  EXPECT_TRUE(terminal.paint(screen).ends_with("\x1b[10;5H")) << "line input";
}

}  // namespace
}  // namespace orbloft

namespace orbloft {
namespace {

// What a paint sends to a terminal, read from the pipe the output writes into.
class PaintedBytes {
 public:
  PaintedBytes() {
    EXPECT_EQ(::pipe2(fds_, O_NONBLOCK), 0);
    EXPECT_TRUE(loadTerminalType("tmux-256color").known);
    output_.emplace(fds_[1], OutputWishes{});
    painter_.emplace(TerminalCapabilities{true, CellColours::kSixteen}, *output_);
  }
  ~PaintedBytes() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  std::string paint(const Screen& screen) {
    painter_->paint(screen);
    std::string bytes(65536, '\0');
    const ssize_t n = ::read(fds_[0], bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
  }

 private:
  int fds_[2];
  std::optional<TerminalOutput> output_;
  std::optional<ScreenPainter> painter_;
};

// After the first paint only the cells that changed are sent: a wide character once, for
// both of its cells, and the cell it no longer covers when it is gone.
TEST(ScreenPainter, OnlyChangedCellsAreSentAndAWideCharacterOnce) {
  PaintedBytes terminal;
  Screen screen;
  terminal.paint(screen);
  screen.locate(3, 10);
  screen.printCharacter(U'\u4E2D');
  screen.printCharacter(U'x');
  EXPECT_EQ(terminal.paint(screen), "\x1b[3;10H\u4E2Dx");
  EXPECT_EQ(terminal.paint(screen), "");
  screen.locate(3, 10);
  screen.printCharacter(U'a');
  EXPECT_EQ(terminal.paint(screen), "\x1b[3;10Ha ");
}

}  // namespace
}  // namespace orbloft
