/*
 * Checks the code page in both directions: chosen bytes against their glyphs, a round trip from
 * byte to glyph and back, and characters that have no byte.
 */
#include "common/cp437.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

TEST(Cp437, GlyphsOfTheSystemsCharacters) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  } const cases[] = {
      {15, U'\u263C'},  {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},  {65, U'A'},
      {127, U'\u2302'}, {176, U'\u2591'}, {179, U'\u2502'}, {196, U'\u2500'}, {217, U'\u2518'},
      {218, U'\u250C'}, {219, U'\u2588'}, {225, U'\u00DF'}, {0, U' '},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  // Byte 0 is left out because it shows as a blank, which belongs to byte 32. The counter is an
  // int, as a uint8_t would wrap after 255 and never end the loop.
  for (int byte = 1; byte < 256; ++byte) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(byte)));
    // ASSERT ends the test here, so an empty result is not dereferenced below.
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_FALSE(unicodeToCp437(U'\u20AC').has_value());  // euro sign
  EXPECT_FALSE(unicodeToCp437(U'\u4E2D').has_value());
  // Bytes 17, 196 and 217 become three UTF-8 bytes each.
  EXPECT_EQ(cp437ToUtf8("\x11\xC4\xD9"), "\xE2\x97\x84\xE2\x94\x80\xE2\x94\x98");
}

}  // namespace
}  // namespace orbloft
