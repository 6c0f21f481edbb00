#include "shell/quit.h"

#include "common/colours.h"

namespace orbloft {

namespace {
inline constexpr std::string_view kQuitMessage = "Type \"K\" to re-enter ORB*LOFT...";
}  // namespace

std::optional<Key> QuitKeyTerminal::waitKey(std::chrono::milliseconds timeout) {
  auto key = terminal_.waitKey(timeout);
  if (key != keys::kQuit) return key;
  if (quitting_) return std::nullopt;  // Ctrl-\ again: the shell is ending already
  quitting_ = true;
  throw QuitRequested{};
}

void showQuitMessage(Screen& screen) {
  screen.clearIn(kPlainColours);
  screen.printLine(kQuitMessage);
}

}  // namespace orbloft
