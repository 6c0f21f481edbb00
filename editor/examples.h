// The example files of the help: the example submenu K_EXPL1.DAT and the example batch
// file K_SS.BAT, shown above the help box where the editor shows a menu and its batch file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/screen.h"
#include "editor/editor_state.h"

namespace orbloft {

// The example files as a topic shows them: the submenu's lines, and with the batch file
// its lines; a file that is missing or cannot be read is nothing, and the batch file is
// read only after a submenu of nine lines or more.
struct Examples {
  std::optional<std::vector<std::string>> menu;
  std::optional<std::vector<std::string>> batch;
};

// Reads the example files for a topic, with or without the batch file. Both are the
// editor's own documents, read where readOwnDocument finds them.
Examples readExamples(const EditorState& state, const Files& files, bool withBatchFile);

// Paints the example submenu's name on row 2 and its entries on rows 4 to 10 (lines 1, 3 to
// 7 and 9), as far as it has them; then the batch file's name and every line in section 4
// from row 4 down, as far as the screen goes.
void paintExamples(const Examples& examples, Screen& screen);

// The names of the example submenu and batch file on row 2, where the editor shows those
// of its files: once shown by a topic, they stand there until the help is left.
void paintExampleNames(Screen& screen, bool menuShown, bool batchShown);

}  // namespace orbloft
