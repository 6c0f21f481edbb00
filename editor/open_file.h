// The files of the two halves of the table, the menu and the batch file, opened, offered
// for saving and saved by one set of steps: the name modes' entries open the file of the
// name typed (a name whose file cannot be read begins a new one), a changed file is offered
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

// The form the half's file is written in: a menu's own, as it was read. A batch file is
// written in UTF-8 where the system's shell reads scripts in UTF-8, lines read unchanged as
// they were; elsewhere in its own form. A file of plain ASCII, or a new one, takes the form
// of new files where it is given more (Files::writtenForm).
Encoding encodingToWrite(const EditorState& state, Half half);

// Opens the file of the half's name: its lines into the half's rows, for the MAIN menu its
// settings line first. A name without a file, and a batch file too large to be read whole,
// begin a new file. A menu ends in menu-name mode with the function summary, a batch file
// shows its rows.
Ending openFile(EditorState& state, Platform& platform, Half half);

// The end of a load of the half's file, opened or begun. A menu: on the run's first load
// (the MAIN menu at start) section 4 of rows 0 to 18 becomes blank under the note that the
// function keys are defined below, and the main screen stands in the editor colours; on
// every later load the function summary shows; then menu-name mode. A batch file: its rows
// show in section 4.
void finishLoad(EditorState& state, Half half);

// Asks whether to save the changed file of the half and saves it on yes: kYes (saved),
// kNo, kFailed (the save could not be made and said so; the file stays changed) or
// kExitKey.
Ending offerSave(EditorState& state, Platform& platform, Half half);

// Writes the file of the half: for the MAIN menu the settings line, then every row of the
// half and the lines after them, the keyless menu rows marked with a "." in the table
// itself and the blank batch lines left out. kDone, kFailed or kExitKey (at the report).
Ending saveFile(EditorState& state, Platform& platform, Half half);

}  // namespace orbloft
