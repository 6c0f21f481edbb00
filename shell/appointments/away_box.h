// The box that the menu shows first when it comes back from a command or a hand-off: what
// was announced while the user was away, one line per announcement as the journal has it.
#pragma once

#include <string>
#include <vector>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr std::string_view kAwayTitle = "While you were away:";
// The most rows of announcements a page of the box holds.
inline constexpr size_t kAwayRowsPerPage = 17;
// The width of a row inside the box: a longer journal line goes on over the next row.
inline constexpr size_t kAwayRowWidth = 78;

// The rows that the lines take in the box: each line without its trailing blanks, one
// longer than kAwayRowWidth cut into rows of that width, each one after the first indented.
std::vector<std::string> awayRows(const std::vector<std::string>& lines);

// The rows as pages of at most kAwayRowsPerPage.
std::vector<std::vector<std::string>> awayPages(const std::vector<std::string>& rows);

// Shows the lines in the appointment colours, page by page: Enter shows the next page and
// leaves the last, Esc leaves at once (kShowMenu); Ctrl-\ ends the program (kQuit).
// Nothing is shown when there are no lines.
Outcome showAwayBox(ShellState& state, Platform& platform, const std::vector<std::string>& lines);

}  // namespace orbloft
