// The menu editor K_EDIT: from start-up to the end of the program.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Runs the editor on the platform until it ends, in these surroundings.
// Returns the exit status.
int runEditorIn(Platform& platform, const EditorSurroundings& surroundings);
// The same with no installed data directory and batch files kept in their own form.
int runEditor(Platform& platform);

}  // namespace orbloft
