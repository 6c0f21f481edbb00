#include "platform/screen_painter.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orbloft
