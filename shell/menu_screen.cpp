/*
 * Draws the current menu from the shell's table and maps a pressed key to one of its rows;
 * returnToMenu clears first, since showCurrentMenu only draws over what is there.
 */
#include "shell/menu_screen.h"

#include <algorithm>

#include "common/menu_file.h"
#include "shell/clock_line.h"

namespace orbloft {

void drawMenuLine(const ShellState& state, Screen& screen, int row, std::string_view line) {
  const int screenRow = state.originRow + row;
  if (screenRow < kFirstMenuRow || screenRow > kLastMenuRow) return;
  auto shown = shownMenuText(menuText(line), state.originColumn);
  if (!shown) return;
  screen.locate(screenRow, shown->col);
  screen.print(shown->text);
}

void showCurrentMenu(ShellState& state, Platform& platform) {
  drawClockLine(state, platform);
  for (int r = 0; r < kMenuEntryLines; ++r) {
    drawMenuLine(state, platform.screen, r, state.entryLine(state.currentMenu, r));
  }
}

void returnToMenu(ShellState& state, Platform& platform) {
  platform.screen.clearIn(state.menuColours);
  showCurrentMenu(state, platform);
}

std::string selectionKey(Key key) {
  // F10 gives 10 % 10 = 0, hence "F0", so the function keys stay two characters long.
  if (auto n = functionKeyNumber(key)) return "F" + std::to_string(*n % 10);
  return key.text();
}

std::optional<int> selectEntry(const ShellState& state, std::string_view selection) {
  for (int r = 0; r < kMenuEntryLines; ++r) {
    // When several rows carry the same key, the topmost wins.
    if (selectedBy(state.entryLine(state.currentMenu, r), selection)) return r;
  }
  return std::nullopt;
}

}  // namespace orbloft
