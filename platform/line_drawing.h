// How CP437 characters are drawn where the locale is not UTF-8: box pieces, blocks and
// arrows by the terminal's line-drawing set, everything else by an ASCII character.
// Control bytes never reach the terminal as they are.
#pragma once

#include <cstdint>

namespace orbloft {

struct FallbackGlyph {
  char lineDrawing;  // the line-drawing character (ACS letter: 'q' a bar, 'x' ...), or 0
  char ascii;        // the ASCII character that stands for it in plain text
};

// The glyph of a CP437 byte without Unicode: printable ASCII as itself, 0 and 255 (blank
// cells) as blanks, the line-drawing pieces by the line-drawing set, others as '?'.
FallbackGlyph fallbackGlyph(uint8_t byte);
// The same for any character: that of its CP437 byte, '?' where the code page lacks it.
FallbackGlyph fallbackOf(char32_t point);

}  // namespace orbloft
