// The help document K_EHELP.DOC, read once a run into its topic texts: each a title line,
// a line never shown, text lines longer than three characters and a short line that ends it.
#pragma once

#include <string>
#include <vector>

#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

inline constexpr std::string_view kHelpFileName = "K_EHELP.DOC";
inline constexpr int kMostHelpTopics = 16;
inline constexpr int kMostHelpLines = 120;  // titles and text lines together

// The topic texts of the document's lines: the title from its 5th character, the text lines
// from their 4th. A file that ends inside a topic text ends that topic text there; what
// lies beyond 16 topic texts or 120 kept lines is not read.
std::vector<HelpTopic> parseHelp(const std::vector<std::string>& lines);

// Reads the help document into the state. A missing one is reported on row 23 with a beep,
// after which the help is not offered for the rest of the run. kExitKey when Ctrl-\ was
// pressed at the report.
Ending loadHelp(EditorState& state, Platform& platform);

}  // namespace orbloft
