/*
 * Finds the nearest colour by trying every cube colour and then every grey, comparing squared
 * distances in red, green and blue.
 */
#include "platform/pc_palette.h"

namespace orbloft {

namespace {

// The levels of each of red, green and blue in the colour cube.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreys = 24;

int distance(Rgb a, int red, int green, int blue) {
  const int r = a.red - red, g = a.green - green, b = a.blue - blue;
  return r * r + g * g + b * b;
}

}  // namespace

int nearestOf256(Rgb colour) {
  int best = kCubeStart;
  int bestDistance = distance(colour, 0, 0, 0);
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        const int d = distance(colour, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
        // Strictly less, so the first of equals stays and the cube wins a tie with a grey.
        if (d < bestDistance) {
          bestDistance = d;
          // Brown (170, 85, 0) is nearest to levels 175, 95, 0: 16 + 36 * 3 + 6 * 1 + 0 = 130.
          best = kCubeStart + 36 * r + 6 * g + b;
        }
      }
    }
  }
  for (int n = 0; n < kGreys; ++n) {
    const int level = 8 + 10 * n;
    if (const int d = distance(colour, level, level, level); d < bestDistance) {
      bestDistance = d;
      best = kGreyStart + n;
    }
  }
  return best;
}

}  // namespace orbloft
