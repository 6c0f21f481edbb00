// The PC text palette and the colour pairs of the settings line.
#pragma once

namespace orbloft {

// The eight text colours in PC order; foregrounds 8-15 are their bright forms.
enum PcColour {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kWhite = 7,
};

// A foreground and a background from 0 to 7.
struct ColourPair {
  int fg = kWhite;
  int bg = kBlack;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The DOS screen's own colours, white on black: what a program starts and ends in.
inline constexpr ColourPair kPlainColours{kWhite, kBlack};

// The forms that screens derive from a pair's foreground.
constexpr int bright(int fg) {
  return fg + 8;
}
constexpr int blinking(int fg) {
  return fg + 16;
}
constexpr int blinkingBright(int fg) {
  return fg + 24;
}

}  // namespace orbloft
