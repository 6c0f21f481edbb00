/*
 * Draws boxes with drawFramedBox on a screen already full of dots and reads rows back through the
 * rig, so a cell the box should have left alone shows as a dot. One test follows a large box edge
 * by edge and checks its colours; the other compares one row for each area, title and separator in
 * a table. The dots must go on first, since the checks rest on what the box overwrites.
 */
#include "common/framed_box.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

// A screen filled with dots, so that what the box leaves alone shows.
void fillWithDots(Screen& screen) {
  for (int row = 1; row <= Screen::kScrollRows; ++row) {
    screen.locate(row, 1);
    // The last row is printed one column short, so its final cell gets no dot and no check should
    // expect one there.
    screen.print(std::string(Screen::kCols - (row == Screen::kScrollRows ? 1 : 0), '.'));
  }
}

TEST(FramedBox, TheTitleSitsInTheTopEdgeAtColumnLeftPlusThree) {
  test::TestRig rig;
  fillWithDots(rig.screen);
  rig.screen.color(3, 4);
  drawFramedBox(rig.screen, {2, 2, 23, 78}, "ORB*LOFT Features Summary");

  const std::string title = "ORB*LOFT Features Summary";
  EXPECT_EQ(rig.text(2, 1, 80), std::string(".") + kTopLeft + kHorizontal + " " + title + " " +
                                    repeated(kHorizontal, 78 - 2 - 25 - 4) + kTopRight + "..");
  EXPECT_EQ(rig.text(2, 5, 25), title);
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(rig.text(row, 1, 80),
              std::string(".") + kVertical + std::string(75, '.') + kVertical + "..")
        << row;
  }
  EXPECT_EQ(rig.text(23, 1, 80),
            std::string(".") + kBottomLeft + repeated(kHorizontal, 75) + kBottomRight + "..");
  EXPECT_EQ(rig.text(24, 1, 10), "..........");
  // Drawn in the current colours; the inside keeps its own.
  EXPECT_EQ(rig.screen.cell(2, 78), (Cell{pcGlyph(kTopRight), 3, 4}));
  EXPECT_EQ(rig.screen.cell(12, 78), (Cell{pcGlyph(kVertical), 3, 4}));
  // The dots were printed before color(3, 4), so an untouched cell still carries 7 and 0.
  EXPECT_EQ(rig.screen.cell(12, 40), (Cell{'.', 7, 0}));
}

TEST(FramedBox, SeparatorRowsAndTitlesOfEveryLength) {
  struct Case {
    const char* what;
    BoxArea area;
    // A title gets at most right - left - 4 characters: 20 - 10 - 4 = 6 cuts twelve letters to
    // abcdef. From 10 to 12 that is -2, and the title is left out.
    std::string title;
    // 0 for none, otherwise a screen row, not an offset within the box.
    int separator;
    int row;  // the row to check, from the box's left column
    std::string expected;
  } const cases[] = {
      {"no separator: the row between is inside",
       {7, 19, 16, 61},
       "One-Time",
       0,
       10,
       kVertical + std::string(41, '.') + kVertical},
      {"a separator meets both sides with tees",
       {7, 19, 16, 61},
       "One-Time",
       10,
       10,
       kTeeLeft + repeated(kHorizontal, 41) + kTeeRight},
      {"an empty title leaves two blanks",
       {3, 10, 6, 20},
       "",
       0,
       3,
       std::string() + kTopLeft + kHorizontal + "  " + repeated(kHorizontal, 6) + kTopRight},
      {"a title that fills the edge",
       {3, 10, 6, 20},
       "abcdef",
       0,
       3,
       std::string() + kTopLeft + kHorizontal + " abcdef " + kTopRight},
      {"a title too long is cut to end in the corner",
       {3, 10, 6, 20},
       "abcdefghijkl",
       0,
       3,
       std::string() + kTopLeft + kHorizontal + " abcdef " + kTopRight},
      {"a box too narrow for a title",
       {3, 10, 6, 12},
       "abc",
       0,
       3,
       std::string() + kTopLeft + kHorizontal + kTopRight},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    fillWithDots(rig.screen);
    drawFramedBox(rig.screen, c.area, c.title, c.separator);
    EXPECT_EQ(rig.text(c.row, c.area.left, c.area.right - c.area.left + 1), c.expected) << c.what;
    EXPECT_EQ(rig.text(c.row, c.area.right + 1, 1), ".") << c.what;
  }
}

}  // namespace
}  // namespace orbloft
