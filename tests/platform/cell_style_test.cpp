/*
 * Checks how a PC text cell becomes a character, a colour pair and bold, dim and blink flags for
 * the terminal. Whole styles are pinned by example first. The pair numbers are then walked through
 * for collisions and range, along with entries of the table that reorders PC colours.
 */
#include "platform/cell_style.h"

#include <gtest/gtest.h>

#include <set>

namespace orbloft {
namespace {

TEST(CellStyle, PcColoursOnTerminalsOfSixteenAndOfEightColours) {
  struct Case {
    const char* what;
    Cell cell;
    // With sixteen colours the pair is bg * 16 + fg + 1, so 15 on 1 gives 32; with eight it is bg
    // * 8 + fg, so 0 on 7 gives 56. Foreground 27 is 11 plus 16 for blink.
    bool sixteen;
    CellStyle style;
  } const cases[] = {
      {"white on black", {'A', 7, 0}, true, {'A', 8, false, false, false}},
      {"bright white on blue", {'A', 15, 1}, true, {'A', 32, false, false, false}},
      {"blinking bright cyan on red", {'A', 27, 4}, true, {'A', 76, false, false, true}},
      {"black on black, sixteen", {'A', 0, 0}, true, {'A', 1, false, false, false}},
      {"white on black, eight", {'A', 7, 0}, false, {'A', 7, false, false, false}},
      {"bright green on black is bold", {'A', 10, 0}, false, {'A', 2, true, false, false}},
      {"blinking white on white", {0xDB, 23, 7}, false, {0xDB, 63, false, false, true}},
      {"black on black shows nothing", {'A', 0, 0}, false, {' ', 7, false, false, false}},
      {"dark grey on black is dim white", {'A', 8, 0}, false, {'A', 7, false, true, false}},
      {"black on white", {'A', 0, 7}, false, {'A', 56, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(cellStyle(c.cell, c.sixteen), c.style) << c.what;
}

TEST(CellStyle, PairsAreDistinctAndEightColoursNeverUsePairZero) {
  for (bool sixteen : {false, true}) {
    std::set<short> seen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < (sixteen ? 16 : 8); ++fg) {
        // This pair would be 0 * 8 + 0 = 0; cellStyle shows such a cell as a blank in pair 7.
        if (!sixteen && fg == 0 && bg == 0) continue;
        short pair = colourPair(fg, bg, sixteen);
        EXPECT_GT(pair, 0);
        EXPECT_LT(pair, sixteen ? 129 : 64);
        EXPECT_TRUE(seen.insert(pair).second) << fg << " on " << bg;
      }
    }
  }
  // The terminal's order: blue is 4, red 1, brown yellow 3.
  EXPECT_EQ(kTerminalColour[1], 4);
  EXPECT_EQ(kTerminalColour[4], 1);
  EXPECT_EQ(kTerminalColour[6], 3);
}

}  // namespace
}  // namespace orbloft
