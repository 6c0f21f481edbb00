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

namespace orbloft {
namespace {

// The cells of a character: East Asian wide ones and emoji two, marks and format
// characters none, every other one (the box pieces and control codes among them) one.
TEST(Utf8, CellsOfACharacter) {
  struct Case {
    char32_t point;
    int cells;
  } const cases[] = {
      {U'a', 1},          {U'\u00E9', 1},     {U'\u0416', 1},  // Latin, accented, Cyrillic
      {U'\u05D0', 1},     {U'\u2500', 1},     {U'\u2588', 1},  // Hebrew, box piece, block
      {U'\u20AC', 1},     {U'\x01', 1},       {U'\u4E2D', 2},  // euro, a control code, CJK
      {U'\uFF21', 2},     {U'\U0001F600', 2}, {U'\U0001F389', 2},
      {U'\U00020000', 2}, {U'\u0301', 0},     {U'\u200D', 0},  // marks and joiners: none
      {U'\u05B8', 0},     {U'\u1160', 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellWidth(c.point), c.cells) << std::hex << static_cast<uint32_t>(c.point);
  }
}

// Texts measured and cut by characters and by cells; a wide character that would cross the
// edge stays out whole, and a mark stays with its letter.
TEST(Utf8, TextsCutByCharactersAndByCells) {
  struct Case {
    std::string text;
    size_t characters;
    int cells;
    std::string firstThree;
    std::string inFiveCells;
  } const cases[] = {
      {"plain text", 10, 10, "pla", "plain"},
      {"\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0", 5, 5, "\xD0\x9F\xD0\xBE\xD1\x87",
       "\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0"},  // Почта
      {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 3, 6, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",
       "\xE4\xB8\xAD\xE6\x96\x87"},  // 中文字: the third would take cells 5 and 6
      {"ab\xF0\x9F\x98\x80", 3, 4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},  // ab😀
      {"e\xCC\x81tudes", 7, 6, "e\xCC\x81t", "e\xCC\x81tude"},  // é as e and a mark
      {"", 0, 0, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characterCount(c.text), c.characters) << c.text;
    EXPECT_EQ(textWidth(c.text), c.cells) << c.text;
    EXPECT_EQ(firstCharacters(c.text, 3), c.firstThree) << c.text;
    EXPECT_EQ(fittingWidth(c.text, 5), c.inFiveCells) << c.text;
  }
  EXPECT_EQ(toCharacters("\xC3\xA9t\xC3\xA9", 5), "\xC3\xA9t\xC3\xA9  ");
  EXPECT_EQ(toCharacters("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(afterCharacters("\xC3\xA9t\xC3\xA9", 1), "t\xC3\xA9");
  // Bytes that are no UTF-8 count one a character, as they are taken, so that the columns
  // of a line of them stay where they are whichever measure asks.
  EXPECT_EQ(characterCount("\x80\xADx\xC3"), 4u);
  EXPECT_EQ(toCharacters("\x80\xADx", 4), "\x80\xADx ");
  EXPECT_EQ(afterCharacters("\x80\xADx", 2), "x");
}

}  // namespace
}  // namespace orbloft
