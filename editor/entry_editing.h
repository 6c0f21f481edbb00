// Text mode: the blinking field moves over the table with the arrow and page keys, an
// entry on the prompt line replaces the whole field, and F8 and F9 insert and delete rows.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/key_table.h"

namespace orbloft {

// Text mode at the kept position of the blinking field.
void enterTextMode(EditorState& state, Platform& platform);
// The entry of text mode: stored in the blinking field, which stays where it is.
void storeEntry(EditorState& state, Platform& platform);
// An arrow or page key: stores what was typed and moves the blinking field, or, where the
// field cannot move, drops what was typed.
void moveField(EditorState& state, Platform& platform, Command move);
// F8: a blank row at the blinking field, in its half of the table.
void insertRow(EditorState& state, Platform& platform);
// F9: the row of the blinking field taken out of its half of the table.
void deleteRow(EditorState& state, Platform& platform);

}  // namespace orbloft
