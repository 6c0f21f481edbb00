// Giving the main screen back at the end of the screens that leave it for a while (the
// help, the colour and the location screens), and the message of the settings screens when
// the MAIN menu is not the open one.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// The editor colours of the settings line become the main screen's.
void adoptEditorColours(EditorState& state);

// How the help and the settings screens give the main screen back: the function summary,
// row 24 blank, and menu-name mode.
void returnToMainScreen(EditorState& state);

// Says that the MAIN menu must be showing to change `what` ("MAIN menu must be showing to
// change colors; hit ..."), the "_" at `cursorColumn`, until Enter or Esc; the mode stays.
Ending sayMainMenuMustShow(EditorState& state, Platform& platform, std::string_view what,
                           int cursorColumn);

}  // namespace orbloft
