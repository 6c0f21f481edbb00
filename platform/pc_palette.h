// The colours of the PC's text screen as it drew them, and their nearest among the fixed
// colours of a terminal of 256.
#pragma once

#include <array>
#include <cstdint>

namespace orbloft {

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colours 0-15: black, blue, green, cyan, red, magenta, brown, white (light grey), then their
// bright forms (dark grey, light blue, ..., yellow, bright white).
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// How light a colour looks, by the weights the eye gives red, green and blue (0-255000).
constexpr int lightness(Rgb colour) {
  return 299 * colour.red + 587 * colour.green + 114 * colour.blue;
}

// The colour of a terminal of 256 colours nearest to `colour` among those that are the same
// on every terminal: the 6x6x6 cube (16-231) and the greys (232-255). Colours 0-15 are left
// out: each terminal's theme sets them.
int nearestOf256(Rgb colour);

}  // namespace orbloft
