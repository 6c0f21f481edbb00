/*
 * Prints the cursor's mark in colours passed with the call, not set beforehand.
 */
#include "common/blinking_cursor.h"

namespace orbloft {

void drawBlinkingCursor(Screen& screen, int row, int col, ColourPair colours,
                        std::string_view mark) {
  screen.printAt(row, col, mark, blinkingCursorColours(colours));
}

}  // namespace orbloft
