// New menus and batch files: what the editor does when the file of a named menu or batch
// file cannot be read. Nothing is written here; a begun file reaches the disk through its
// save question.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// Begins the file of the half's name. The MAIN menu begins with the default settings line
// and empty rows, without a question, and finishes as a loaded one; so does the first
// batch name of the run (its changed flag as it was). Any other asks whether to begin with
// the rows showing: Y keeps them, marked changed; N empties them, unchanged. kDone, or
// kExitKey when Ctrl-\ ended a question or the help's message.
Ending beginNewFile(EditorState& state, Platform& platform, Half half);

}  // namespace orbloft
