// UTF-8, decoded strictly: the one reader of it for typed keys and for texts, and the
// measures of a text by its characters and by the cells the screen gives them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orbloft {

// What stands at the start of some bytes read as UTF-8.
struct Utf8Step {
  enum Kind {
    kCharacter,   // a whole character: `point`, `length` bytes
    kIncomplete,  // the start of a character whose other bytes have not come yet
    kBroken,      // no character: the first `length` bytes are to be dropped
  };
  Kind kind;
  char32_t point = 0;
  size_t length = 0;
};

// Reads the character at the start of `bytes` (not empty). Lead bytes and continuation
// bytes are checked, and so are overlong forms, surrogates and points past U+10FFFF: a
// broken sequence is dropped up to the byte that broke it, which may start a character.
Utf8Step readUtf8(std::string_view bytes);

// Appends the UTF-8 form of a Unicode point beyond ASCII.
void appendUtf8Sequence(std::string& out, char32_t point);
// Appends the UTF-8 form of a Unicode point: ASCII, nearly every character drawn, as itself.
inline void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else {
    appendUtf8Sequence(out, point);
  }
}
// The UTF-8 form of one character.
std::string utf8Of(char32_t point);

// Takes the first character off `text` (not empty) and returns it; bytes that are no
// character come off one by one as U+FFFD.
char32_t takeCharacter(std::string_view& text);

// The cells a character takes on the screen: 2 for East Asian wide ones and emoji, 0 for
// combining marks and format characters, which belong to the character before, else 1
// (control characters too: the screen shows the PC's glyph for them).
int cellWidth(char32_t point);

// The number of characters of a text.
size_t characterCount(std::string_view text);
// The cells a text takes on the screen.
int textWidth(std::string_view text);
// The first `count` characters of a text (all of it when it has fewer).
std::string_view firstCharacters(std::string_view text, size_t count);
// The text from its character `count` on (0 counts from the first).
std::string_view afterCharacters(std::string_view text, size_t count);
// The longest beginning of a text that fits in `width` cells: a wide character that would
// cross the edge is left out whole, with the marks that belong to it.
std::string_view fittingWidth(std::string_view text, int width);
// The text cut or filled with blanks to exactly `count` characters.
std::string toCharacters(std::string_view text, size_t count);
// The text cut (never inside a wide character) or filled with blanks to exactly `width`
// cells of the screen.
std::string toWidth(std::string_view text, int width);

}  // namespace orbloft
