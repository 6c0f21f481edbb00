// The help of F1: a menu of ten topics over the editor screen, each topic's text in a box
// sized to it, and for the example topics the example files above the box.
#pragma once

#include <optional>

#include "common/keys.h"
#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// The topic text a key of the help menu opens (E, F, 1 to 4, S, B, T, M in either case):
// 0 to 9; nothing for other keys.
std::optional<int> helpTopicOf(Key key);

// F1: reads the help document on its first use, then shows the help menu until X, Esc or
// Enter (kDone) or Ctrl-\ (kExitKey), and gives the main screen back in menu-name mode.
// Without a help document, only says so, and the mode stays.
Ending openHelp(EditorState& state, Platform& platform);

}  // namespace orbloft
