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
    std::string bytes;      // as the programs hold it (UTF-8), from outside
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
      {"the PC's glyphs of control codes are characters", "\xE2\x86\x90\xE2\x99\xA5",
       "\xE2\x86\x90\xE2\x99\xA5", "??"},
      {"a sequence cut off at the end", "ok\xE2\x82", "ok?", "ok?"},
      {"a surrogate", "\xED\xA0\x80", "???", "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printableText(c.bytes, true), c.utf8);
    EXPECT_EQ(printableText(c.bytes, false), c.otherwise);
  }
}

}  // namespace
}  // namespace orbloft
