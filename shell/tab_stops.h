// Tabs in the shipped documents: the screen shows a tab as blanks up to the next tab stop,
// every 8 columns, as a text editor showed the line to its author.
#pragma once

#include <string>
#include <string_view>

namespace orbloft {

inline constexpr int kTabWidth = 8;

// The line with every tab replaced by the blanks that reach the next tab stop, counted
// from the line's first character. Other bytes stay as they are.
std::string expandTabs(std::string_view line);

}  // namespace orbloft
