// The characters that both programs draw with, from the PC character set, by their codes
// in it; glyphText gives the text that draws them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp437.h"

namespace orbloft {

// Printed wherever a message names the Enter key: a left arrow, a bar and a corner.
inline constexpr std::string_view kEnterSymbol = "\x11\xC4\xD9";

// The text of n copies of a PC character (by its CP437 code), or of a string of them.
inline std::string glyphText(char code, int n = 1) {
  std::string one = cp437ToUtf8(std::string_view(&code, 1));
  std::string text;
  for (int i = 0; i < n; ++i) text += one;
  return text;
}
inline std::string glyphText(std::string_view codes) {
  return cp437ToUtf8(codes);
}

// A message around the Enter symbol: "Hit " ◄─┘ " to continue...".
inline std::string aroundEnter(std::string_view before, std::string_view after = {}) {
  std::string text(before);
  text += glyphText(kEnterSymbol);
  text += after;
  return text;
}

inline constexpr char kBlock = '\xDB';        // 219, the text field's blinking cursor
inline constexpr char kShade = '\xB0';        // 176, the progress bar's track
inline constexpr char kHorizontal = '\xC4';   // 196
inline constexpr char kVertical = '\xB3';     // 179
inline constexpr char kTopLeft = '\xDA';      // 218
inline constexpr char kTopRight = '\xBF';     // 191
inline constexpr char kBottomLeft = '\xC0';   // 192
inline constexpr char kBottomRight = '\xD9';  // 217
inline constexpr char kTeeLeft = '\xC3';      // 195, a separator's left end
inline constexpr char kTeeRight = '\xB4';     // 180, a separator's right end
inline constexpr char kDownArrow = '\x19';    // 25
inline constexpr char kFieldFiller = '\x0F';  // 15, the editor's empty-field filler

// n copies of a character, and n blanks.
inline std::string repeated(char c, int n) {
  return std::string(n > 0 ? static_cast<size_t>(n) : 0, c);
}
inline std::string blanks(int n) {
  return repeated(' ', n);
}

}  // namespace orbloft
