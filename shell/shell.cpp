#include "shell/shell.h"

namespace orbloft {

inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT v2.3...";

void runShell(Platform& platform) {
  Screen& screen = platform.screen;
  screen.color(7, 0, 0);
  screen.cls();
  screen.locate(1, 1);
  screen.print(kLoadingMessage);
  platform.terminal.waitKey(Terminal::kForever);
  screen.color(7, 0, 0);
  screen.cls();
}

}  // namespace orbloft
