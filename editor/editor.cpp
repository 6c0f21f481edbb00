#include "editor/editor.h"

namespace orbloft {

inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT Editor v2.3...";

int runEditor(Platform& platform) {
  Screen& screen = platform.screen;
  screen.clearIn(kPlainColours);
  screen.locate(1, 1);
  screen.print(kLoadingMessage);
  platform.terminal.waitKey(Terminal::kForever);
  screen.clearIn(kPlainColours);
  return 0;
}

}  // namespace orbloft
