#include "shell/menu_screen.h"

#include <algorithm>

#include "common/menu_file.h"
#include "common/utf8.h"
#include "shell/clock_line.h"

namespace orbloft {

namespace {

// The key that selects an entry line by its key field, where a key does: a character
// followed by a blank (not a blank, which is never looked up), or F1 ... F9 and F0.
std::optional<Key> entryKey(std::string_view line) {
  const std::string field = keyField(line);
  std::string_view rest = field;
  const char32_t first = takeCharacter(rest);
  if (first != ' ' && rest == " ") return Key::character(first);
  if (field.size() == 2 && field[0] == 'F' && field[1] >= '0' && field[1] <= '9') {
    return keys::f(field[1] == '0' ? 10 : field[1] - '0');
  }
  return std::nullopt;
}

}  // namespace

void drawMenuLine(const ShellState& state, Screen& screen, int row, std::string_view line) {
  const int screenRow = state.originRow + row;
  if (screenRow < kFirstMenuRow || screenRow > kLastMenuRow) return;
  auto shown = shownMenuText(menuText(line), state.originColumn);
  if (!shown) return;
  screen.locate(screenRow, shown->col);
  screen.print(shown->text);
  // A click on the entry's text does what its key does.
  if (auto key = entryKey(line)) screen.clickablePrinted(screenRow, shown->col, *key);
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
