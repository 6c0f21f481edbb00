#include "editor/editor.h"

namespace orbloft {

inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT Editor v2.3...";

int runEditor(Platform& platform) {
  Screen& screen = platform.screen;
  screen.color(7, 0, 0);
  screen.cls();
  screen.locate(1, 1);
  screen.print(kLoadingMessage);
  platform.terminal.waitKey(Terminal::kForever);
  screen.color(7, 0, 0);
  screen.cls();
  return 0;
}

}  // namespace orbloft
