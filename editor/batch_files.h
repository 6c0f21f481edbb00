// Batch files: batch-name mode, which takes the name of a batch file to open into section 4
// of the table; the question whether to save a changed batch file, and the save.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Batch-name mode: the batch name blinks and the prompt line waits for a name.
void enterBatchNameMode(EditorState& state, Platform& platform);
// The entry of batch-name mode: the open batch file is saved if the user wants, then the
// named one is opened. A save that fails keeps the open batch file.
void takeBatchName(EditorState& state, Platform& platform);
// Opens the batch file of state.batchName into section 4; a name without a file begins a
// new batch file.
void openBatchFile(EditorState& state, Platform& platform);
// Asks whether to save the changed batch file and saves it on yes. False when the save
// failed (which has been reported, and the batch file is still marked changed).
bool offerBatchSave(EditorState& state, Platform& platform);
// Writes the non-blank lines of section 4, rows 0 to 24, each of all its 27 characters.
// False when the file could not be written.
bool saveBatchFile(EditorState& state, Platform& platform);

}  // namespace orbloft
