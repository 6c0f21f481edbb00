// Menus: menu-name mode, which takes the name of a menu to open; opening a menu file into
// sections 1 to 3 of the table (and, for the MAIN menu, its settings line); the question
// whether to save a changed menu, and the save.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Menu-name mode: the menu name blinks and the prompt line waits for a name.
void enterMenuNameMode(EditorState& state, Platform& platform);
// The entry of menu-name mode: the open menu is saved if the user wants, then the named
// one is opened. A save that fails keeps the open menu.
void takeMenuName(EditorState& state, Platform& platform);
// Opens the menu of state.menuName; a menu without a file is begun anew.
void openMenu(EditorState& state, Platform& platform);
// Asks whether to save the changed menu and saves it on yes. False when the save failed
// (which has been reported, and the menu is still marked changed).
bool offerMenuSave(EditorState& state, Platform& platform);
// Writes the menu file: the settings line for MAIN, then all 25 rows of the table, the
// keyless ones marked with a "." in the table itself. False when it could not be written.
bool saveMenu(EditorState& state, Platform& platform);

}  // namespace orbloft
