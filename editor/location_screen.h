// The menu location screen of F3: the menu's texts in the menu colours, moved with the
// arrow keys to where the shell is to draw every menu, the menu origin of the settings line.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// F3: the location screen for the MAIN menu (for any other menu, a message), then the main
// screen again, in menu-name mode. Enter, Esc and Ctrl-\ (kExitKey) all keep the new origin.
Ending chooseLocation(EditorState& state, Platform& platform);

}  // namespace orbloft
