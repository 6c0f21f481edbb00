/*
 * Checks, table by table, how the values of environment variables and the size a terminal reports
 * turn into settings. Each value is handed over as an argument, so the tests set no variables and
 * the rows can stand in any order. A null pointer stands for a variable that is not set, and an
 * empty string for one set to nothing. Failure messages name the variable and its value, or the
 * row's description, because a loop runs all the rows of a table.
 */
#include "platform/terminal_environment.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

using std::chrono::milliseconds;

TEST(TerminalEnvironment, EscDelayIsTakenInASaneRange) {
  // The whole string must be a plain number from 0 to 10000, or the fallback of 25 passed below is
  // used. A unit, a leading blank or an exponent spoils it. 4294967496 is 2^32 + 200, so a parser
  // that wrapped at 32 bits would wrongly give 200.
  struct Case {
    const char* value;
    int delay;
  } const cases[] = {
      {nullptr, 25}, {"", 25},    {"200", 200},       {"0", 0},      {"10000", 10000},
      {"10001", 25}, {"-5", 25},  {"99999999", 25},   {"200ms", 25}, {" 200", 25},
      {"abc", 25},   {"1e3", 25}, {"4294967496", 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escDelayFrom(c.value, milliseconds(25)), milliseconds(c.delay))
        << "ESCDELAY=" << (c.value != nullptr ? c.value : "(unset)");
  }
}

TEST(TerminalEnvironment, TheSizeComesFromTheTerminalItself) {
  const TerminalSize described{24, 80};
  struct Case {
    const char* what;
    // Without a value the terminal told no size; 0x0 is treated the same way.
    std::optional<TerminalSize> reported;
    const char* lines;
    const char* columns;
    // The two sources are limited differently: a reported 65535 is cut to 1000, while a LINES of
    // 99999999 is dropped for the described 24.
    TerminalSize size;
  } const cases[] = {
      {"the terminal's own size", TerminalSize{30, 100}, nullptr, nullptr, {30, 100}},
      {"LINES and COLUMNS do not override it", TerminalSize{30, 100}, "50", "200", {30, 100}},
      {"LINES of no terminal", TerminalSize{25, 80}, "99999999", "99999999", {25, 80}},
      {"no size told: LINES and COLUMNS", std::nullopt, "40", "132", {40, 132}},
      {"a size of 0x0 tells nothing", TerminalSize{0, 0}, "40", "132", {40, 132}},
      {"no size told, LINES out of range", std::nullopt, "99999999", "-3", {24, 80}},
      {"no size told, nothing set", std::nullopt, nullptr, "x", {24, 80}},
      {"a terminal larger than any", TerminalSize{65535, 65535}, nullptr, nullptr, {1000, 1000}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminalSizeFrom(c.reported, c.lines, c.columns, described), c.size) << c.what;
  }
}

// Whether the locale is UTF-8, as its name tells: LC_ALL before LC_CTYPE before LANG, an
// empty one counting as unset; a name without a codeset is left to the C library.
TEST(TerminalEnvironment, TheLocaleNameTellsWhetherItIsUtf8) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    // No value means the name does not settle it. "C" and "POSIX" have no codeset either, yet give
    // a definite false, as does having nothing set.
    std::optional<bool> utf8;
  } const cases[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.UTF-8@euro", true},
      {nullptr, nullptr, "de_DE.ISO-8859-15@euro", false},
      {"C", nullptr, "en_US.UTF-8", false},
      {"", "POSIX", "en_US.UTF-8", false},
      {"", "", "en_US.UTF-8", true},
      {nullptr, "ja_JP.eucJP", "en_US.UTF-8", false},
      {nullptr, nullptr, "en_IN", std::nullopt},
      {nullptr, nullptr, "japanese", std::nullopt},
  };
  for (const auto& c : cases) {
    auto shown = [](const char* value) { return value != nullptr ? value : "(unset)"; };
    EXPECT_EQ(utf8ByLocaleName(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << "LC_ALL=" << shown(c.lcAll) << " LC_CTYPE=" << shown(c.lcCtype)
        << " LANG=" << shown(c.lang);
  }
}

// The mouse is taken unless ORBLOFT_MOUSE is 0; NO_COLOR refuses colours when it says
// anything at all; COLORTERM names 24-bit colours in its two common words only.
TEST(TerminalEnvironment, MouseAndColourWishes) {
  // Each value is tried as all three variables in turn, so a row's results are independent: "0"
  // turns the mouse off but, not being empty, refuses colours. Matching is exact: "00" keeps the
  // mouse and "TRUECOLOR" names nothing.
  struct Case {
    const char* value;
    bool mouse, coloursRefused, direct;
  } const cases[] = {
      {nullptr, true, false, false},   {"", true, false, false},
      {"0", false, true, false},       {"1", true, true, false},
      {"truecolor", true, true, true}, {"24bit", true, true, true},
      {"256color", true, true, false}, {"TRUECOLOR", true, true, false},
      {"00", true, true, false},
  };
  for (const auto& c : cases) {
    const char* shown = c.value != nullptr ? c.value : "(unset)";
    EXPECT_EQ(mouseWanted(c.value), c.mouse) << "ORBLOFT_MOUSE=" << shown;
    EXPECT_EQ(coloursRefused(c.value), c.coloursRefused) << "NO_COLOR=" << shown;
    EXPECT_EQ(directColourNamed(c.value), c.direct) << "COLORTERM=" << shown;
  }
}

}  // namespace
}  // namespace orbloft
