#include "shell/resident_pause.h"

#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/line_input.h"

namespace orbloft {

namespace {
inline constexpr std::string_view kPauseStart = "Function keys enabled; hit ";
inline constexpr std::string_view kPauseEnd = " to re-enter ORB*LOFT...";
}  // namespace

Outcome residentPause(Platform& platform) {
  Screen& screen = platform.screen;
  screen.locate(1, 1);
  screen.print(aroundEnter(kPauseStart, kPauseEnd) + blanks(25));
  screen.locate(1, 56);
  const std::optional<std::string> typed = lineInput(screen, platform.terminal);
  if (!typed) return Outcome::kQuit;
  // What the echo left on row 1 goes with it: the blanks at column 1 reach only column 56,
  // and the clock line drawn next only column 77.
  screen.locate(1, 56);
  screen.print(blanks(textWidth(*typed)));
  screen.locate(1, 1);
  screen.printLine(blanks(56));
  return Outcome::kKeepScreen;
}

}  // namespace orbloft
