// The editor's own documents: its help K_EHELP.DOC, the example menu K_EXPL1.DAT and the
// example batch file K_SS.BAT. A directory of one's own menus need not hold them: they are
// read from the current directory, else from the installed data directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "editor/editor_state.h"

namespace orbloft {

// The lines of the document of that name, as Files::readLines reads them: from the current
// directory's file when it has one, else from the installed data directory of the state's
// surroundings. Nothing when neither has one to read whole.
std::optional<std::vector<std::string>> readOwnDocument(const EditorState& state,
                                                        const Files& files, std::string_view name);

}  // namespace orbloft
