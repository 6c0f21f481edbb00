#include "editor/location_screen.h"

#include <algorithm>
#include <string>

#include "common/glyphs.h"
#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/exit_key.h"
#include "editor/modes.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kWhatChanges = "menu location";
inline constexpr int kNotMainCursor = 74;
inline constexpr std::string_view kHowTo = "Arrow keys locate menu text; hit ";
inline constexpr std::string_view kToExit = " to exit...";
inline constexpr int kHowToCursor = 49;

inline constexpr ColourPair kReverse{kBlack, kWhite};
// The last row the menu texts are drawn on, above the prompt line.
inline constexpr int kLowestTextRow = 23;
// The range the arrow keys keep the origin in.
inline constexpr int kTopRow = 2;
inline constexpr int kBottomRow = 20;
inline constexpr int kLeftColumn = 1;
inline constexpr int kRightColumn = 70;

// A number as two characters: its digits, and a blank after one digit.
std::string twoCharacters(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text += ' ';
  return text;
}

// The header on row 1, the menu texts from the origin on and the line of help on row 25.
void drawLocation(const EditorState& state, Screen& screen, ColourPair menu, int row, int col) {
  writeAt(screen, 1, 60, "ROW ", menu);
  writeAt(screen, 1, 64, twoCharacters(row), kReverse);
  writeAt(screen, 1, 66, ", COL", menu);
  writeAt(screen, 1, 72, twoCharacters(col), kReverse);
  for (int r = std::max(row, kFirstMenuRow); r <= kLowestTextRow; ++r) {
    if (auto shown = shownMenuText(state.table.cell(r - row, kTextSection), col)) {
      writeAt(screen, r, shown->col, shown->text, menu);
    }
  }
  writeAt(screen, Screen::kRows, 1, aroundEnter(kHowTo, kToExit), menu);
  writeAt(screen, Screen::kRows, kHowToCursor, "_", {blinkingBright(menu.fg), menu.bg});
}

}  // namespace

EraseArea eraseAreaAt(int originRow, int originColumn) {
  EraseArea area{std::max(1, originRow - 1), std::max(1, originColumn - 1), 37};
  if (area.left + area.width > Screen::kCols) area.width = Screen::kCols - area.left;
  // A hand-edited origin beyond the right edge leaves nothing on the screen to erase.
  area.width = std::max(0, area.width);
  return area;
}

void chooseLocation(EditorState& state, Platform& platform) {
  if (!mainMenuShowing(state, platform, kWhatChanges, kNotMainCursor)) return;
  state.awayFromMainScreen = true;
  Screen& screen = platform.screen;
  state.frameDrawn = false;
  const ColourPair menu{settingValue(state.settings, Setting::kMenuForeground),
                        settingValue(state.settings, Setting::kMenuBackground)};
  screen.clearIn(menu);
  const int startRow = settingValue(state.settings, Setting::kOriginRow);
  const int startCol = settingValue(state.settings, Setting::kOriginColumn);
  int row = startRow;
  int col = startCol;
  drawLocation(state, screen, menu, row, col);
  // Every way out keeps the new origin: Enter, Esc, and Ctrl-\, which then ends the editor
  // as F10 does, asking to save it.
  auto keepOrigin = [&] {
    if (row != startRow || col != startCol) state.menuChanged = true;
    state.settings = withSetting(state.settings, Setting::kOriginRow, row);
    state.settings = withSetting(state.settings, Setting::kOriginColumn, col);
  };
  for (;;) {
    std::optional<Key> key;
    try {
      key = platform.terminal.waitKey(Terminal::kForever);
    } catch (const ExitKeyPressed&) {
      keepOrigin();
      throw;
    }
    if (!key) continue;
    if (*key == keys::kEnter || *key == keys::kEsc) break;
    bool moved = true;
    if (*key == keys::kRight && col < kRightColumn) {
      ++col;
    } else if (*key == keys::kLeft && col > kLeftColumn) {
      --col;
    } else if (*key == keys::kUp && row > kTopRow) {
      --row;
    } else if (*key == keys::kDown && row < kBottomRow) {
      ++row;
    } else {
      moved = false;
    }
    if (!moved) continue;
    EraseArea area = eraseAreaAt(row, col);
    for (int r = area.top; r <= kLowestTextRow && area.width > 0; ++r) {
      writeAt(screen, r, area.left, blanks(area.width), menu);
    }
    drawLocation(state, screen, menu, row, col);
  }
  keepOrigin();
  drawFrame(state, screen);
  returnToMainScreen(state, platform);
}

}  // namespace orbloft
