// How a text file holds its characters: CP437 bytes, the format menus and documents have
// always had, or UTF-8, the form every Unix editor writes. In memory every text is UTF-8,
// whichever form its file has; the form is a property of what was read, and a rewrite keeps
// it. A byte of a CP437 file below 128 is that ASCII character (control codes stay control
// codes, which the screen shows as the PC's glyphs); the others are the PC's glyphs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

struct Encoding {
  enum Form { kCp437, kUtf8 };
  Form form = kCp437;
  // The file held nothing past ASCII (or there was none): it is as much the one form as the
  // other, and takes the locale's where it is given more (writtenForm).
  bool asciiOnly = false;
};

// The form of a text of these lines: UTF-8 when they are valid UTF-8, hold at least one
// character past ASCII and read as text: no C1 control code, no unassigned or private-use
// character, and no combining mark without a letter (or a digit) before it, as CP437 pairs
// such as ╠╣ (CC B9) would give. Variation selectors may follow any character. Else CP437.
// With `cut` (the lines are the beginning of a file cut at a limit), a character broken off
// at the end of a line still counts as valid.
Encoding::Form textForm(const std::vector<std::string>& lines, bool cut);

// Turns the lines of a file into UTF-8 as its form requires and says what form that was: a
// CP437 file's bytes become their characters; a UTF-8 file's lines stay as they are, but for
// a character broken off at the end of a cut line, which is dropped.
Encoding decodeLines(std::vector<std::string>& lines, bool cut);

// A CP437 text in UTF-8, byte by byte as decodeLines reads it.
std::string cp437Text(std::string_view bytes);

// Whether a file of this form can hold the character: UTF-8 holds every one; CP437 the
// ASCII characters, the PC's glyphs of codes 128-255, and those of codes 1-31 and 127
// (☺ ♥ ◄ ...), which it holds as those codes, all but ◙ and →: their codes, LF and Ctrl-Z,
// would end the line or the file's text.
bool formHolds(Encoding::Form form, char32_t point);
// The first character of a text that the form cannot hold, if any.
std::optional<char32_t> firstNotHeld(std::string_view text, Encoding::Form form);

// A UTF-8 line in the file's form; nothing when the form cannot hold one of its characters
// (a file never gets a character in place of another).
std::optional<std::string> encodedLine(std::string_view line, Encoding::Form form);

}  // namespace orbloft
