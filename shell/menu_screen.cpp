#include "shell/menu_screen.h"

#include <algorithm>

#include "common/menu_file.h"
#include "shell/clock_line.h"

namespace orbloft {

void showCurrentMenu(ShellState& state, Platform& platform) {
  drawClockLine(state, platform);
  const auto room = static_cast<size_t>(std::max(0, 79 - state.originColumn));
  for (int r = 0; r < kLinesPerMenu && state.originRow + r <= 21; ++r) {
    std::string_view text = menuText(state.entryLine(state.currentMenu, r));
    if (text.empty()) continue;
    platform.screen.locate(state.originRow + r, state.originColumn);
    platform.screen.print(text.substr(0, room));
  }
}

void returnToMenu(ShellState& state, Platform& platform) {
  platform.screen.color(state.menuColours.fg, state.menuColours.bg, state.menuColours.bg);
  platform.screen.cls();
  showCurrentMenu(state, platform);
}

std::string selectionKey(Key key) {
  if (auto n = functionKeyNumber(key)) return "F" + std::to_string(*n % 10);
  return key.text();
}

std::optional<int> selectEntry(const ShellState& state, std::string_view selection) {
  for (int r = 0; r < kLinesPerMenu; ++r) {
    std::string_view line = state.entryLine(state.currentMenu, r);
    if (line.substr(0, selection.size()) != selection || line.size() < selection.size()) continue;
    if (selection.size() == 1 && (line.size() < 2 || line[1] != ' ')) continue;
    return r;
  }
  return std::nullopt;
}

}  // namespace orbloft
