// The example files of the help: the example submenu K_EXPL1.DAT and the example batch
// file K_SS.BAT, shown above the help box where the editor shows a menu and its batch file.
#pragma once

#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

// Shows the example submenu's entries on rows 4 to 10 and its name on row 2; with the batch
// file, also K_SS.BAT's lines in section 4 and its name. A file that is missing or short
// ends the showing quietly where it stands. Both are the editor's own documents, read where
// readOwnDocument finds them.
void showExamples(const EditorState& state, Platform& platform, bool withBatchFile);

}  // namespace orbloft
