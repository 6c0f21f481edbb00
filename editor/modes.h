// Going into a mode at the end of a file's load and of the screens that leave the main
// screen for a while (the help, the colour and the location screens), and the message of
// the settings screens when the MAIN menu is not the open one.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// The end of a load of the half's file. A menu: on the run's first load (the MAIN menu at
// start) section 4 of rows 0 to 18 becomes blank under the note that the function keys
// are defined below, and the main screen stands in the editor colours; on every later load
// the function summary shows; then menu-name mode. A batch file: its rows show in section 4.
void finishLoad(EditorState& state, Half half);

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
