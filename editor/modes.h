// Going back into a mode from the screens that leave the main screen for a while: the
// settings screens and the help enter the current mode again, or menu-name mode with the
// table drawn anew.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Enters the current mode again, its fields and prompt drawn anew.
void reenterMode(EditorState& state, Platform& platform);

// Whether the MAIN menu is the open menu, as the settings screens need; if not, says so
// ("MAIN menu must be showing to change " and `what`) and enters the current mode again.
bool mainMenuShowing(EditorState& state, Platform& platform, std::string_view what,
                     int cursorColumn);

// How the settings and help screens give the main screen back: the table drawn again, the
// function summary, and menu-name mode.
void returnToMainScreen(EditorState& state, Platform& platform);

}  // namespace orbloft
