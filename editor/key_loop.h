// The editor's key loop: an entry on the prompt line in the current mode, then what the
// entry or the command key that ended it does, until F10 or Ctrl-\ ends the editor.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Opens the MAIN menu, then runs the modes until the editor is to end: F10, or Ctrl-\ at
// any of its waits, and then the save questions of what is changed.
void runKeyLoop(EditorState& state, Platform& platform);

}  // namespace orbloft
