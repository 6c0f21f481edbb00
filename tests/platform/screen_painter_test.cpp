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

// A terminal of 256 colours as far as the painter's bytes need: the cursor placed (CUP),
// printable characters, and the background each cell is drawn on (SGR 48;5;N).
class VirtualTerminal {
 public:
  explicit VirtualTerminal(TerminalSize size)
      : size_(size), cells_(static_cast<size_t>(size.lines * size.cols), {' ', -1}) {}
  void take(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
      if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
        size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        control(bytes.substr(at + 2, end - at - 2), bytes[end]);
        at = end + 1;
      } else if (static_cast<unsigned char>(bytes[at]) < ' ') {
        ++at;
      } else {
        size_t length = 1;
        while (at + length < bytes.size() && (bytes[at + length] & 0xC0) == 0x80) ++length;
        if (row_ < size_.lines && col_ < size_.cols) cells_[index(row_, col_)] = {bytes[at], bg_};
        ++col_;
        at += length;
      }
    }
  }
  // The character and the background of a cell, rows and columns from 1.
  char character(int row, int col) const { return cells_[index(row - 1, col - 1)].first; }
  int background(int row, int col) const { return cells_[index(row - 1, col - 1)].second; }

 private:
  size_t index(int row, int col) const { return static_cast<size_t>(row * size_.cols + col); }
  void control(std::string_view parameters, char final) {
    if (final == 'H') {
      const size_t semicolon = parameters.find(';');
      row_ = semicolon == std::string_view::npos ? 0 : std::stoi(std::string(parameters)) - 1;
      col_ = semicolon == std::string_view::npos
                 ? 0
                 : std::stoi(std::string(parameters.substr(semicolon + 1))) - 1;
    } else if (final == 'm' && parameters.starts_with("48;5;")) {
      bg_ = std::stoi(std::string(parameters.substr(5)));
    }
  }
  TerminalSize size_;
  std::vector<std::pair<char, int>> cells_;
  int row_ = 0, col_ = 0, bg_ = -1;
};

// In a window larger than 80x25 the screen sits in its middle, the border colour on every
// cell around it; a resize moves it, and what the terminal shows is drawn again in full.
TEST(ScreenPainter, ALargerWindowHasTheScreenInItsMiddle) {
  constexpr int kBlackOf256 = 16, kBlueOf256 = 19;
  struct Case {
    TerminalSize size;
    int top, left;  // the terminal's row and column of the screen's first cell
  } const cases[] = {
      {{25, 80}, 1, 1},   {{40, 120}, 8, 21}, {{26, 81}, 1, 1},
      {{30, 100}, 3, 11}, {{27, 200}, 2, 61},
  };
  for (const auto& c : cases) {
    PaintedTerminal terminal("tmux-256color", {25, 80});
    Screen screen;
    screen.clearIn({kWhite, kBlack});
    screen.color(kWhite, kBlack, kBlue);
    screen.printAt(1, 1, "X");
    screen.printAt(25, 80, "Y");
    terminal.paint(screen);
    // Drawn first at 80x25, then resized: all of it is drawn again at its new place.
    terminal.painter().resize(c.size);
    VirtualTerminal shown(c.size);
    shown.take(terminal.paint(screen));
    const std::string size = std::to_string(c.size.cols) + "x" + std::to_string(c.size.lines);
    EXPECT_EQ(terminal.painter().origin().row, c.top - 1) << size;
    EXPECT_EQ(terminal.painter().origin().col, c.left - 1) << size;
    EXPECT_EQ(shown.character(c.top, c.left), 'X') << size;
    EXPECT_EQ(shown.character(c.top + 24, c.left + 79), 'Y') << size;
    for (int row = 1; row <= c.size.lines; ++row) {
      for (int col = 1; col <= c.size.cols; ++col) {
        const bool onScreen =
            row >= c.top && row < c.top + 25 && col >= c.left && col < c.left + 80;
        ASSERT_EQ(shown.background(row, col), onScreen ? kBlackOf256 : kBlueOf256)
            << size << " at " << row << "," << col;
      }
    }
  }
}

// After the first paint only the cells that changed are sent: a wide character once, for
// both of its cells, and the cell it no longer covers when it is gone.
TEST(ScreenPainter, OnlyChangedCellsAreSentAndAWideCharacterOnce) {
  PaintedTerminal terminal("tmux-256color", {25, 80});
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
