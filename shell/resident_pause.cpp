#include "shell/resident_pause.h"

#include "common/glyphs.h"
#include "shell/line_input.h"

namespace orbloft {

namespace {
inline constexpr std::string_view kPauseStart = "Function keys enabled; hit ";
inline constexpr std::string_view kPauseEnd = " to re-enter ORB*LOFT...";
}  // namespace

Outcome residentPause(Platform& platform) {
  Screen& screen = platform.screen;
  screen.locate(1, 1);
  screen.print(std::string(kPauseStart) + std::string(kEnterSymbol) + std::string(kPauseEnd) +
               blanks(25));
  screen.locate(1, 56);
  lineInput(screen, platform.terminal);
  screen.locate(1, 1);
  screen.printLine(blanks(56));
  return Outcome::kKeepScreen;
}

}  // namespace orbloft
