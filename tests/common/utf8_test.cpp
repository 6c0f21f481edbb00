/*
 * Checks that readUtf8 classifies the first character of a byte string and says how many bytes it
 * accounts for, and that appendUtf8 writes what readUtf8 can read again. One table drives the
 * reader alone on good, unfinished and malformed input; the second test then joins writer and
 * reader.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace orbloft {
namespace {

// Bytes in, the first character out: a character, the start of one, or bytes to drop.
TEST(Utf8, LeadAndContinuationBytesAreChecked) {
  struct Case {
    const char* what;
    std::string bytes;
    Utf8Step::Kind kind;
    char32_t point;
    size_t length;
  } const cases[] = {
      {"ASCII", "a", Utf8Step::kCharacter, U'a', 1},
      {"two bytes", "\xC3\xA9x", Utf8Step::kCharacter, U'\u00E9', 2},
      {"three bytes", "\xE2\x96\x88", Utf8Step::kCharacter, U'\u2588', 3},
      {"four bytes", "\xF0\x9F\x98\x80", Utf8Step::kCharacter, U'\U0001F600', 4},
      {"the start of three", "\xE2\x96", Utf8Step::kIncomplete, 0, 2},
      {"a stray continuation byte", "\x80z", Utf8Step::kBroken, 0, 1},
      {"a continuation that is not one: dropped up to it", "\xE2z", Utf8Step::kBroken, 0, 1},
      {"broken after two of three", "\xE2\x96z", Utf8Step::kBroken, 0, 2},
      {"a new lead where a continuation belongs", "\xC3\xC3\xA9", Utf8Step::kBroken, 0, 1},
      {"overlong two-byte lead", "\xC0\xAF", Utf8Step::kBroken, 0, 1},
      {"overlong three-byte form", "\xE0\x80\xAF", Utf8Step::kBroken, 0, 1},
      {"a surrogate", "\xED\xA0\x80", Utf8Step::kBroken, 0, 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Utf8Step::kBroken, 0, 1},
      {"no lead byte at all", "\xFF", Utf8Step::kBroken, 0, 1},
  };
  for (const auto& c : cases) {
    Utf8Step step = readUtf8(c.bytes);
    EXPECT_EQ(step.kind, c.kind) << c.what;
    // The length matters for bad input too, as it tells where reading resumes: for C3 C3 A9 it is
    // 1, so the second C3 can still start a character.
    EXPECT_EQ(step.length, c.length) << c.what;
    // The point is 0 as a filler in the other rows, so it is compared only for whole characters.
    if (c.kind == Utf8Step::kCharacter) {
      EXPECT_EQ(step.point, c.point) << c.what;
    }
  }
}

TEST(Utf8, WrittenFormsReadBack) {
  // The points take one, two, three and four bytes in turn.
  for (char32_t point : {U'a', U'\u00E9', U'\u2588', U'\U0001F600'}) {
    std::string bytes;
    appendUtf8(bytes, point);
    Utf8Step step = readUtf8(bytes);
    EXPECT_EQ(step.kind, Utf8Step::kCharacter);
    EXPECT_EQ(step.point, point);
    EXPECT_EQ(step.length, bytes.size());
  }
}

}  // namespace
}  // namespace orbloft
