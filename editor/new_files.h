// New menus and batch files: what the editor does when the file of a named menu or batch
// file cannot be read. Nothing is written here; a begun file reaches the disk through its
// save question.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// How a menu was begun: the MAIN menu like a loaded one, which the loader finishes as it
// finishes every load; any other menu with the question answered, in menu-name mode.
enum class NewMenu { kLoaded, kAsked };

// Begins the menu of state.menuName: the MAIN menu with the default settings line and an
// empty table, without a question; any other menu after asking whether to keep the entries
// showing.
NewMenu beginNewMenu(EditorState& state, Platform& platform);
// Begins the batch file of state.batchName: with an empty section 4 for the first batch
// name of the run, else after asking whether to keep the lines showing.
void beginNewBatchFile(EditorState& state, Platform& platform);

}  // namespace orbloft
