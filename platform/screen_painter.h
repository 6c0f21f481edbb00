// Draws the screen model on the terminal: the 80x25 cells in the middle of the terminal, the
// border colour around them, the cursor; or, on a terminal too small, a notice that says so. It
// keeps what the terminal shows, so that only the cells that changed are drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/screen.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_environment.h"
#include "platform/terminal_output.h"

namespace orbloft {

// The notice shown in place of the screen on a terminal of `size`, too small for it: what
// the program needs and what to do, then on a line of its own the key that quits, in words
// wrapped to the terminal's width, on as many of its rows as it has.
std::vector<std::string> tooSmallNotice(TerminalSize size);

class ScreenPainter {
 public:
  ScreenPainter(const TerminalCapabilities& capabilities, TerminalOutput& output)
      : capabilities_(capabilities), output_(output) {}

  // The terminal now has this size, and shows nothing of what was drawn.
  void resize(TerminalSize size);
  // The terminal shows nothing of what was drawn (a child has had it).
  void forget();
  // Brings the terminal up to the model and sends what that takes, in one write.
  void paint(const Screen& screen);
  // Where the screen's first row and column lie on the terminal, counted from 0: as many
  // rows above it as below (one fewer where they cannot be alike), as many columns left of
  // it as right.
  struct Origin {
    int row;
    int col;
  };
  Origin origin() const { return origin_; }
  // Whether the terminal is too small for the screen, which is then not shown.
  bool tooSmall() const { return size_.lines < Screen::kRows || size_.cols < Screen::kCols; }

 private:
  void paintCells(const Screen& screen);
  void paintBorder(int border);
  void paintTooSmallNotice();
  void placeCursor(const Screen& screen);

  const TerminalCapabilities capabilities_;
  TerminalOutput& output_;
  TerminalSize size_{Screen::kRows, Screen::kCols};
  Origin origin_{0, 0};
  bool allPainted_ = false;  // shown_ matches the terminal
  bool noticeShown_ = false;
  uint64_t paintedRevision_ = 0;
  int paintedBorder_ = -1;
  std::array<Cell, Screen::kRows * Screen::kCols> shown_{};
};

}  // namespace orbloft
