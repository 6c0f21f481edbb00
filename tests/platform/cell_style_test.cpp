/*
 * Checks how a PC cell, a character with its foreground and background, becomes a character, a
 * colour pair and attributes on terminals of sixteen, eight or no colours. Tables of cases cover
 * cellStyle, and a sweep over the colours covers the pair numbers it relies on.
 */
#include "platform/cell_style.h"

#include <gtest/gtest.h>

#include <set>

namespace orbloft {
namespace {

TEST(CellStyle, PcColoursOnTerminalsOfSixteenAndOfEightColours) {
  constexpr auto kSixteen = CellColours::kSixteen;
  constexpr auto kEight = CellColours::kEight;
  struct Case {
    const char* what;
    // Character, foreground, background. Adding 16 to the foreground makes it blink: 27 is bright
    // cyan, 11, blinking.
    Cell cell;
    CellColours colours;
    // Character, pair, bold, dim, blinking. With sixteen colours the pair is background * 16 +
    // foreground + 1, so 11 on 4 gives 76; with eight it is background * 8 + foreground, so 7 on 7
    // gives 63, and brightness moves into bold.
    CellStyle style;
  } const cases[] = {
      {"white on black", {'A', 7, 0}, kSixteen, {'A', 8, false, false, false}},
      {"bright white on blue", {'A', 15, 1}, kSixteen, {'A', 32, false, false, false}},
      {"blinking bright cyan on red", {'A', 27, 4}, kSixteen, {'A', 76, false, false, true}},
      {"black on black, sixteen", {'A', 0, 0}, kSixteen, {'A', 1, false, false, false}},
      {"white on black, eight", {'A', 7, 0}, kEight, {'A', 7, false, false, false}},
      {"bright green on black is bold", {'A', 10, 0}, kEight, {'A', 2, true, false, false}},
      {"blinking white on white", {0xDB, 23, 7}, kEight, {0xDB, 63, false, false, true}},
      {"black on black shows nothing", {'A', 0, 0}, kEight, {' ', 7, false, false, false}},
      {"dark grey on black is dim white", {'A', 8, 0}, kEight, {'A', 7, false, true, false}},
      {"black on white", {'A', 0, 7}, kEight, {'A', 56, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(cellStyle(c.cell, c.colours), c.style) << c.what;
}

// Without colours every screen still reads: bright is bold, a light background (the
// editor's cells, its blinking field) reverse video, blinking kept; a cell in one colour is
// a blank, light unless black.
TEST(CellStyle, WithoutColoursAttributesShowWhatColoursWould) {
  struct Case {
    const char* what;
    Cell cell;
    // The pair is 0 throughout, and the last flag is reverse video; flags left out are false.
    CellStyle style;
  } const cases[] = {
      {"white on black", {'A', 7, 0}, {'A', 0}},
      {"bright white on blue is bold", {'A', 15, 1}, {'A', 0, true}},
      {"green on blue, the lighter in front", {'A', 2, 1}, {'A', 0}},
      {"the editor's cell, black on white", {'A', 0, 7}, {'A', 0, false, false, false, true}},
      {"its blinking field", {'A', 16, 7}, {'A', 0, false, false, true, true}},
      {"the blinking cursor, bright", {'_', 7 + 24, 1}, {'_', 0, true, false, true}},
      {"blue on cyan", {'A', 1, 3}, {'A', 0, false, false, false, true}},
      {"the text field's block, white on white",
       {0xDB, 23, 7},
       {' ', 0, false, false, false, true}},
      {"black on black", {'A', 0, 0}, {' ', 0}},
      {"dark grey on black is bold", {'A', 8, 0}, {'A', 0, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(cellStyle(c.cell, CellColours::kNone), c.style) << c.what;
}

TEST(CellStyle, PairsAreDistinctAndEightColoursNeverUsePairZero) {
  for (bool sixteen : {false, true}) {
    std::set<short> seen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < (sixteen ? 16 : 8); ++fg) {
        // Black on black would be pair 0, which curses keeps for the terminal's default colours;
        // cellStyle shows that cell as a blank in pair 7 instead.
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
  // The PC counts blue as 1 and red as 4, the terminal the other way round, and green is 2 in
  // both: brown, red and green, is 4 + 2 = 6 here and 1 + 2 = 3 there.
  EXPECT_EQ(kTerminalColour[4], 1);
  EXPECT_EQ(kTerminalColour[6], 3);
}

}  // namespace
}  // namespace orbloft
