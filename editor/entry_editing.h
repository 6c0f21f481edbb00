// Text mode: the blinking field moves over the table with the arrow and page keys, an
// entry on the prompt line replaces the whole field, and F8 and F9 insert and delete rows.
// Each changes only the state; the main screen is painted from it.
#pragma once

#include <optional>

#include "editor/editor_state.h"
#include "editor/key_table.h"

namespace orbloft {

// Text mode at the kept position of the blinking field.
void enterTextMode(EditorState& state);
// The entry of text mode: stored in the blinking field, which stays where it is.
void storeEntry(EditorState& state);

// Where an arrow or page key moves the blinking field from `field`: nothing at the edge.
std::optional<FieldPlace> movedTo(FieldPlace field, Command move);
// Moves the blinking field to a place of the table, as an arrow or page key does: what
// was typed is stored in the field it leaves, and going into or out of section 4 shows its
// rows or the function summary. Every way of moving the field goes through here.
void moveFieldTo(EditorState& state, FieldPlace place);
// An arrow or page key: moves the blinking field as movedTo says; where it cannot move,
// what was typed is dropped.
void moveField(EditorState& state, Command move);

// F8: a blank row at the blinking field, in its half of the table.
void insertRow(EditorState& state);
// F9: the row of the blinking field taken out of its half of the table.
void deleteRow(EditorState& state);

}  // namespace orbloft
