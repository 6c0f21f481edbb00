// The framed box of both programs: a single-line frame with a title set into its top edge
// and an optional separator row, drawn in the current colours: around the shell's
// appointment screens, reminder alert and features summary, and the editor's help and
// colour screens.
#pragma once

#include <string_view>

#include "common/screen.h"

namespace orbloft {

// Where a box lies: its corner rows and columns (1-based, top < bottom, left < right).
struct BoxArea {
  int top;
  int left;
  int bottom;
  int right;
};

// Draws the frame of `area`: the top edge with the title starting in column left + 3, the two
// sides, the bottom edge and, when `separatorRow` is above 0, a full-width separator that
// meets both sides with tees. The inside of the box is not touched. A title too long for the
// top edge is cut so that the edge still ends in the corner at the right column.
void drawFramedBox(Screen& screen, BoxArea area, std::string_view title, int separatorRow = 0);

}  // namespace orbloft
