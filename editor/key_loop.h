// The editor's key loop: an entry on the prompt line in the current mode, then what the
// entry or the command key that ended it does, until F10 ends the editor.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Runs the modes from the one the state is in until the editor is to end.
void runKeyLoop(EditorState& state, Platform& platform);

}  // namespace orbloft
