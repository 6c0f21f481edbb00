// The menu location screen of F3: the menu's texts in the menu colours, moved with the
// arrow keys to where the shell is to draw every menu, the menu origin of the settings line.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// The screen area blanked before the menu is drawn at its new origin: from one row above
// and one column left of it, 37 columns wide or to column 79, down to row 23.
struct EraseArea {
  int top;
  int left;
  int width;
};
EraseArea eraseAreaAt(int originRow, int originColumn);

// F3: the location screen for the MAIN menu (for any other menu, a message), then the main
// screen again.
void chooseLocation(EditorState& state, Platform& platform);

}  // namespace orbloft
