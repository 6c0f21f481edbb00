#include "platform/pc_palette.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

// Each PC colour takes the nearest of the colours a terminal of 256 shows alike on every
// theme: the cube for the colours, the greys where they are nearer; never one of the
// first sixteen, which the theme sets.
TEST(PcPalette, TheNearestOf256) {
  struct Case {
    int pc;
    int nearest;
  } const cases[] = {
      {0, 16},    // black
      {1, 19},    // blue #0000AA: the cube's 175
      {6, 130},   // brown #AA5500: 175, 95, 0, not a dark yellow
      {7, 248},   // light grey #AAAAAA: the grey 168, nearer than the cube's 175
      {8, 240},   // dark grey #555555: the grey 88
      {12, 203},  // light red #FF5555
      {14, 227},  // yellow #FFFF55
      {15, 231},  // white
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestOf256(kPcPalette[static_cast<size_t>(c.pc)]), c.nearest) << "PC " << c.pc;
  }
  for (const Rgb& colour : kPcPalette) EXPECT_GE(nearestOf256(colour), 16);
}

}  // namespace
}  // namespace orbloft
