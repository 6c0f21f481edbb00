#include "common/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orbloft {
namespace {

// What a terminal would act on becomes text it shows: the sequences of a hostile calendar
// (a pane title, the clipboard, a cleared screen, a hidden cursor), every C0 and C1 control,
// DEL; and each character is written in the locale's character set, "?" where it has none.
TEST(PrintableText, ControlsBecomeStandInsAndCharactersTheLocalesForm) {
  struct Case {
    const char* what;
    std::string bytes;      // as UTF-8 from outside
    std::string utf8;       // printed under a UTF-8 locale
    std::string otherwise;  // under any other (C, POSIX)
  } const cases[] = {
      {"plain text", "Dentist at 9", "Dentist at 9", "Dentist at 9"},
      {"a pane title", "\x1B]2;pwned\x07", "^[]2;pwned^G", "^[]2;pwned^G"},
      {"the clipboard", "\x1B]52;c;cHduZWQ=\x07", "^[]52;c;cHduZWQ=^G", "^[]52;c;cHduZWQ=^G"},
      {"a cleared screen, a hidden cursor", "\x1B[2J\x1B[?25l", "^[[2J^[[?25l", "^[[2J^[[?25l"},
      {"NUL, TAB, CR, LF", std::string("a\0b\tc\rd\n", 8), "a^@b^Ic^Md^J", "a^@b^Ic^Md^J"},
      {"DEL", "x\x7Fy", "x^?y", "x^?y"},
      {"C1 controls: CSI and NEL",
       "\xC2\x9B"
       "2J\xC2\x85",
       "M-^[2JM-^E", "M-^[2JM-^E"},
      {"letters past ASCII",
       "M\xC3\xBC"
       "ller \xE2\x82\xAC 5",
       "M\xC3\xBC"
       "ller \xE2\x82\xAC 5",
       "M?ller ? 5"},
      {"a lone C1 byte, not UTF-8",
       "\x9B"
       "2J",
       "?2J", "?2J"},
      {"a sequence cut off at the end", "ok\xE2\x82", "ok?", "ok?"},
      {"a surrogate", "\xED\xA0\x80", "???", "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printableBytes(c.bytes, true), c.utf8);
    EXPECT_EQ(printableBytes(c.bytes, false), c.otherwise);
  }
}

// A text as the programs hold it, in CP437: codes 0-31 and 127 are control characters
// whatever glyph the PC gives them, and every other byte is its CP437 character, so that a
// note's ü (byte 0x81) is printed as ü, not as the byte.
TEST(PrintableText, AHeldTextIsWrittenCharacterByCharacter) {
  struct Case {
    const char* what;
    std::string held;
    std::string utf8;
    std::string otherwise;
  } const cases[] = {
      {"ASCII", "Take pills", "Take pills", "Take pills"},
      {"a CP437 letter", "M\x81ller", "M\xC3\xBCller", "M?ller"},
      {"box characters", "\xDA\xC4\xBF", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", "???"},
      {"ESC and BEL, not their glyphs", "\x1B]2;x\x07", "^[]2;x^G", "^[]2;x^G"},
      {"DEL", "\x7F", "^?", "^?"},
      {"bytes 0x80-0x9F are letters here", "\x9B\x85", "\xC2\xA2\xC3\xA0", "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printableText(c.held, true), c.utf8);
    EXPECT_EQ(printableText(c.held, false), c.otherwise);
  }
}

}  // namespace
}  // namespace orbloft
