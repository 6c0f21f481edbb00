// Text from outside the program (a library's messages, notes, summaries, file names,
// journal lines, environment values) made safe to print on a terminal, on standard output
// or standard error, or to hand to another program as an argument: every control character
// (C0, DEL, C1, ESC among them) becomes a visible stand-in in the caret notation of `cat -v`
// (ESC as ^[, BEL as ^G, DEL as ^?, the C1 character U+009B as M-^[), so that no text can
// move the cursor, clear the screen, set a title or the clipboard; each sequence that is no
// character becomes "?"; and the rest is written in the locale's character set (UTF-8, else
// ASCII with "?" for what ASCII lacks).
#pragma once

#include <string>
#include <string_view>

namespace orbloft {

// A text as the programs hold it (UTF-8), printable; `utf8` whether the locale's character
// set is UTF-8.
std::string printableText(std::string_view text, bool utf8);
// The same in the character set of the user's locale, looked up at the first use and kept.
std::string printableText(std::string_view text);

// Whether the character set of the user's locale (LC_ALL, LC_CTYPE, LANG) is UTF-8: the
// form in which printed text is written, and in which /bin/sh reads scripts. The program's
// own locale is left as it was.
bool localeCharacterSetIsUtf8();

}  // namespace orbloft
