#include "editor/location_screen.h"

#include <algorithm>
#include <string>

#include "common/blinking_cursor.h"
#include "common/glyphs.h"
#include "common/menu_file.h"
#include "editor/editor_screen.h"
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

// The location screen, as the shell's menu screen would look with the menu origin at (row,
// col): the header on row 1, the menu texts from the origin on, and the line of help on
// row 25, all in the menu colours.
void paintLocation(const EditorState& state, Screen& screen, ColourPair menu, int row, int col) {
  screen.clearIn(menu);
  screen.printAt(1, 60, "ROW ", menu);
  screen.printAt(1, 64, twoCharacters(row), kReverse);
  screen.printAt(1, 66, ", COL", menu);
  screen.printAt(1, 72, twoCharacters(col), kReverse);
  for (int r = std::max(row, kFirstMenuRow); r <= kLowestTextRow; ++r) {
    if (auto shown = shownMenuText(state.cell(r - row, kTextSection), col)) {
      screen.printAt(r, shown->col, shown->text, menu);
    }
  }
  screen.printAt(Screen::kRows, 1, aroundEnter(kHowTo, kToExit), menu);
  drawBlinkingCursor(screen, Screen::kRows, kHowToCursor, menu);
}

}  // namespace

Ending chooseLocation(EditorState& state, Platform& platform) {
  if (!state.isMainMenu()) {
    return sayMainMenuMustShow(state, platform, kWhatChanges, kNotMainCursor);
  }
  const ColourPair menu{settingValue(state.settings, Setting::kMenuForeground),
                        settingValue(state.settings, Setting::kMenuBackground)};
  const int startRow = settingValue(state.settings, Setting::kOriginRow);
  const int startCol = settingValue(state.settings, Setting::kOriginColumn);
  int row = startRow;
  int col = startCol;
  // Every way out keeps the new origin: Enter, Esc, and Ctrl-\, which then ends the editor
  // as F10 does, asking to save it.
  Ending ended = Ending::kDone;
  for (;;) {
    paintLocation(state, platform.screen, menu, row, col);
    const Key key = nextKey(state, platform.terminal);
    if (key == keys::kEnter || key == keys::kEsc) break;
    if (key == keys::kQuit) {
      ended = Ending::kExitKey;
      break;
    }
    if (key == keys::kRight && col < kRightColumn) {
      ++col;
    } else if (key == keys::kLeft && col > kLeftColumn) {
      --col;
    } else if (key == keys::kUp && row > kTopRow) {
      --row;
    } else if (key == keys::kDown && row < kBottomRow) {
      ++row;
    }
  }
  if (row != startRow || col != startCol) state.menu.changed = true;
  state.settings = withSetting(state.settings, Setting::kOriginRow, row);
  state.settings = withSetting(state.settings, Setting::kOriginColumn, col);
  // The main screen comes back in the editor colours.
  adoptEditorColours(state);
  returnToMainScreen(state);
  return ended;
}

}  // namespace orbloft
