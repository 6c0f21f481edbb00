// The blinking cursor of both programs: where a key or an answer is awaited, an underscore
// in the blinking bright form of the foreground around it.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "common/screen.h"

namespace orbloft {

// The colours of the blinking cursor among text in `colours`: the blinking bright form of
// its foreground, on its background.
constexpr ColourPair blinkingCursorColours(ColourPair colours) {
  return {blinkingBright(colours.fg), colours.bg};
}

// Draws the blinking cursor at (row, col) among text in `colours`. A one-key answer shows the
// letter that Enter stands for in its place. The screen's current colours stay as they were.
void drawBlinkingCursor(Screen& screen, int row, int col, ColourPair colours,
                        std::string_view mark = "_");

}  // namespace orbloft
