#include "platform/exit_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/glyphs.h"
#include "common/utf8.h"
#include "platform/line_drawing.h"

namespace orbloft {
namespace {

// The text left on the terminal, as UTF-8 and without it: rows down to the last one in
// use, trailing blanks gone, and no control byte among them in either locale.
TEST(ExitText, TheLastMessageStaysWithoutControlBytes) {
  Screen screen;
  screen.printLine("MENU \"\x1B[41m\" DOES NOT EXIST");
  screen.printLine();
  screen.print(glyphText("\x11\xC4\xD9 \xDA\xC4\xBF \x07\x9B end"));
  EXPECT_EQ(exitText(screen, true),
            "MENU \"\xE2\x86\x90[41m\" DOES NOT EXIST\n"
            "\n"
            "\xE2\x97\x84\xE2\x94\x80\xE2\x94\x98 \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 "
            "\xE2\x80\xA2\xC2\xA2 end\n");
  EXPECT_EQ(exitText(screen, false),
            "MENU \"<[41m\" DOES NOT EXIST\n"
            "\n"
            "<-+ +-+ ?? end\n");
  EXPECT_EQ(exitText(Screen(), true), "");
}

// Without Unicode, every CP437 byte is drawn as printable ASCII or a line-drawing piece.
TEST(LineDrawing, NoByteIsDrawnAsAControl) {
  for (int byte = 0; byte < 256; ++byte) {
    FallbackGlyph glyph = fallbackGlyph(static_cast<uint8_t>(byte));
    EXPECT_TRUE(glyph.ascii >= ' ' && glyph.ascii < 127) << byte;
    if (byte >= ' ' && byte < 127) {
      EXPECT_EQ(glyph.ascii, byte);
    }
  }
  EXPECT_EQ(fallbackGlyph(0xC4).lineDrawing, 'q');
  EXPECT_EQ(fallbackGlyph(0xDA).lineDrawing, 'l');
  EXPECT_EQ(fallbackGlyph(0x1B).lineDrawing, ',');
  EXPECT_EQ(fallbackGlyph('A').lineDrawing, 0);
}

}  // namespace
}  // namespace orbloft
