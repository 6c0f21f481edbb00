// Code page 437, the PC character set, to and from Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbloft {

// The glyph of a CP437 byte, with the PC's glyphs for codes 0-31 and 127 (0 is a blank).
char32_t cp437ToUnicode(uint8_t byte);

// The character that a CP437 code, as the programs name the PC's glyphs, shows.
inline char32_t pcGlyph(char code) {
  return cp437ToUnicode(static_cast<uint8_t>(code));
}

// The CP437 byte of a Unicode character, or nothing when the code page lacks it.
// Control characters (below 32) have no CP437 form here: keys deliver them as they are.
std::optional<uint8_t> unicodeToCp437(char32_t point);

// A CP437 text as UTF-8, glyph by glyph (for terminals, messages and test output).
std::string cp437ToUtf8(std::string_view text);

// A UTF-8 text with its control codes (1-31, 127) as the PC's glyphs for them, as the screen
// shows them: for a text that leaves the programs to be read, not run.
std::string withControlGlyphs(std::string_view text);

}  // namespace orbloft
