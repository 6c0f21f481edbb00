// The editor's key loop: an entry on the prompt line in the current mode, then what the
// entry or the command key that ended it does, until F10 ends the editor.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Runs the modes from the one the state is in until the editor is to end.
void runKeyLoop(EditorState& state, Platform& platform);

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
