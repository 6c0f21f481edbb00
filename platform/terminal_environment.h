// What the environment may say about the terminal, read with sane limits: the Esc delay
// (ESCDELAY, as ncurses programs read it), the size (LINES, COLUMNS), whether the locale
// is UTF-8, the mouse (ORBLOFT_MOUSE) and the colours (NO_COLOR, COLORTERM).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orbloft {

// The longest Esc delay and the largest terminal taken from the environment.
inline constexpr int kLongestEscDelay = 10000;
inline constexpr int kLargestTerminal = 1000;

// The Esc delay that ESCDELAY asks for in milliseconds; `standard` when it is unset or not
// a number from 0 to kLongestEscDelay.
std::chrono::milliseconds escDelayFrom(const char* value, std::chrono::milliseconds standard);

struct TerminalSize {
  int lines;
  int cols;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The size to draw in: what the terminal itself reports, else LINES and COLUMNS where
// they are numbers from 1 to kLargestTerminal, else `described` (the terminal type's own).
// No side is ever larger than kLargestTerminal.
TerminalSize terminalSizeFrom(std::optional<TerminalSize> reported, const char* lines,
                              const char* columns, TerminalSize described);

// Whether the locale named by the environment (LC_ALL, else LC_CTYPE, else LANG: the first
// that is set and not empty) is UTF-8, as far as its name tells: a codeset of UTF-8 says so
// (however written: UTF-8, utf8), another codeset or the C locale says not. A name without a
// codeset ("en_IN", an alias) tells nothing: only the C library knows.
std::optional<bool> utf8ByLocaleName(const char* lcAll, const char* lcCtype, const char* lang);
// Whether the user's locale is UTF-8. Its name tells in all but a few cases; only then is
// the locale looked up, which means opening its files.
bool localeIsUtf8();

// Whether ORBLOFT_MOUSE lets the programs take the mouse: anything but "0" does, and unset.
bool mouseWanted(const char* orbloftMouse);

// Whether NO_COLOR asks for drawing without colours: set to anything but the empty text.
bool coloursRefused(const char* noColor);

// Whether COLORTERM says that the terminal takes colours of 24 bits ("truecolor", "24bit").
bool directColourNamed(const char* colorterm);

}  // namespace orbloft
