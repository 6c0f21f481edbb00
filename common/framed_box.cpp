#include "common/framed_box.h"

#include <string>

#include "common/glyphs.h"
#include "common/utf8.h"

namespace orbloft {

void drawFramedBox(Screen& screen, BoxArea area, std::string_view title, int separatorRow) {
  const int inside = area.right - area.left - 1;  // columns between the two sides
  if (area.bottom <= area.top || area.right <= area.left) return;
  // The top edge holds a corner, one bar, a blank, the title, a blank, bars and a corner;
  // a box too narrow for the two blanks has a plain edge.
  std::string top;
  if (inside < 3) {
    top = glyphText(kTopLeft) + glyphText(kHorizontal, inside) + glyphText(kTopRight);
  } else {
    title = fittingWidth(title, inside - 3);
    top += glyphText(kTopLeft);
    top += glyphText(kHorizontal);
    top += ' ';
    top += title;
    top += ' ';
    top += glyphText(kHorizontal, inside - 3 - textWidth(title));
    top += glyphText(kTopRight);
  }
  screen.locate(area.top, area.left);
  screen.print(top);

  for (int row = area.top + 1; row < area.bottom; ++row) {
    screen.locate(row, area.left);
    screen.print(glyphText(kVertical));
    screen.locate(row, area.right);
    screen.print(glyphText(kVertical));
  }

  screen.locate(area.bottom, area.left);
  screen.print(glyphText(kBottomLeft) + glyphText(kHorizontal, inside) + glyphText(kBottomRight));

  if (separatorRow > 0) {
    screen.locate(separatorRow, area.left);
    screen.print(glyphText(kTeeLeft) + glyphText(kHorizontal, inside) + glyphText(kTeeRight));
  }
}

}  // namespace orbloft
