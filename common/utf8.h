// UTF-8, decoded strictly: the one reader of it for typed keys and for texts.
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

// Appends the UTF-8 form of a Unicode point.
void appendUtf8(std::string& out, char32_t point);

}  // namespace orbloft
