/*
 * Draws the last screen that runShell leaves once QuitRequested has unwound start-up or the main
 * loop.
 */
#include "shell/quit.h"

#include "common/colours.h"

namespace orbloft {

namespace {
inline constexpr std::string_view kQuitMessage = "Type \"K\" to re-enter ORB*LOFT...";
}  // namespace

void showQuitMessage(Screen& screen) {
  screen.clearIn(kPlainColours);
  screen.printLine(kQuitMessage);
}

}  // namespace orbloft
