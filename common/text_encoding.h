// How a text file holds its characters: CP437 bytes, the format menus and documents have
// always had, or UTF-8, the form every Unix editor writes. The programs hold every text as
// CP437, one byte a character, so columns count characters whichever form the file has;
// the form is a property of what was read, and a rewrite keeps it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

struct Encoding {
  enum Form { kCp437, kUtf8 };
  Form form = kCp437;
  // The lines read from a UTF-8 file that CP437 cannot hold as they are (a character it
  // lacks, read as '?', or one read as a look-alike), by the CP437 form they were read as,
  // with their bytes as read: such a line, written back unchanged, is written as it was.
  // Nothing where two different lines were read as the same.
  std::map<std::string, std::optional<std::string>, std::less<>> asRead;
};

// The form of a text of these lines: UTF-8 when they are valid UTF-8 and hold at least one
// character of more than one byte, else CP437. With `cut` (the lines are the beginning of a
// file cut at a limit), a character broken off at the end of a line still counts as valid.
Encoding::Form textForm(const std::vector<std::string>& lines, bool cut);

// Turns the lines of a file into CP437 as its form requires and says what form that was:
// in a UTF-8 file each character becomes its CP437 byte, '?' where CP437 lacks it (and for
// the glyphs of the control codes, which in a text are codes, not characters); a character
// broken off at the end of a cut line is dropped. A CP437 file's lines stay as they are.
Encoding decodeLines(std::vector<std::string>& lines, bool cut);

// A UTF-8 text as CP437, character by character as decodeLines reads it.
std::string utf8ToCp437(std::string_view text);

// A line held as CP437 in the file's form: bytes below 128 as they are, the others as the
// UTF-8 of their glyph in a UTF-8 file; a line read unchanged is written as it was read.
std::string encodedLine(std::string_view line, const Encoding& encoding);

}  // namespace orbloft
