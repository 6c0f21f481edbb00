#include "common/framed_box.h"

#include <string>

#include "common/glyphs.h"

namespace orbloft {

void drawFramedBox(Screen& screen, BoxArea area, std::string_view title, int separatorRow) {
  const int inside = area.right - area.left - 1;  // columns between the two sides
  if (area.bottom <= area.top || area.right <= area.left) return;
  // The top edge holds a corner, one bar, a blank, the title, a blank, bars and a corner;
  // a box too narrow for the two blanks has a plain edge.
  std::string top;
  if (inside < 3) {
    top = kTopLeft + repeated(kHorizontal, inside) + kTopRight;
  } else {
    title = title.substr(0, static_cast<size_t>(inside - 3));
    top += kTopLeft;
    top += kHorizontal;
    top += ' ';
    top += title;
    top += ' ';
    top += repeated(kHorizontal, inside - 3 - static_cast<int>(title.size()));
    top += kTopRight;
  }
  screen.locate(area.top, area.left);
  screen.print(top);

  for (int row = area.top + 1; row < area.bottom; ++row) {
    screen.locate(row, area.left);
    screen.print(std::string(1, kVertical));
    screen.locate(row, area.right);
    screen.print(std::string(1, kVertical));
  }

  screen.locate(area.bottom, area.left);
  screen.print(kBottomLeft + repeated(kHorizontal, inside) + kBottomRight);

  if (separatorRow > 0) {
    screen.locate(separatorRow, area.left);
    screen.print(kTeeLeft + repeated(kHorizontal, inside) + kTeeRight);
  }
}

}  // namespace orbloft
