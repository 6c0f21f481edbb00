// The files of the two halves of the table, the menu and the batch file, opened, offered
// for saving and saved by one set of steps: the name-modes' entries open a file of the name
// typed (a name without a file begins a new one, new_files.h), a changed file is offered
// for saving before another of its half is opened and at the end, and a save writes the
// half's rows whole.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// The entry of a name mode, menu-name (kMenu) or batch-name (kBatch): the open file of that
// half is saved if it is changed and the user wants, then the file of the name typed is
// opened. A save that fails keeps the open file.
Ending takeName(EditorState& state, Platform& platform, Half half);

// Opens the file of the half's name: its lines into the half's rows, for the MAIN menu its
// settings line first. A name without a file, and a batch file too large to be read whole,
// begin a new file. A menu ends in menu-name mode with the function summary, a batch file
// shows its rows.
Ending openFile(EditorState& state, Platform& platform, Half half);

// Asks whether to save the changed file of the half and saves it on yes: kYes (saved),
// kNo, kFailed (the save could not be made and said so; the file stays changed) or
// kExitKey.
Ending offerSave(EditorState& state, Platform& platform, Half half);

// Writes the file of the half: for the MAIN menu the settings line, then every row of the
// half and the lines after them, the keyless menu rows marked with a "." in the table
// itself and the blank batch lines left out. kDone, kFailed or kExitKey (at the report).
Ending saveFile(EditorState& state, Platform& platform, Half half);

}  // namespace orbloft
