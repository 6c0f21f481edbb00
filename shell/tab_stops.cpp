/*
 * Expands tabs by screen cells rather than bytes, so wide characters before a tab still line up.
 */
#include "shell/tab_stops.h"

#include "common/utf8.h"

namespace orbloft {

std::string expandTabs(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  int column = 0;  // cells before the next character
  while (!line.empty()) {
    const std::string_view rest = line;
    const char32_t ch = takeCharacter(line);
    if (ch == '\t') {
      // From 1 to 8: column 10 gives 6, column 16 a full 8.
      const int blanks = kTabWidth - column % kTabWidth;
      shown.append(static_cast<size_t>(blanks), ' ');
      column += blanks;
    } else {
      // Copies the bytes takeCharacter consumed.
      shown.append(rest.substr(0, rest.size() - line.size()));
      column += cellWidth(ch);
    }
  }
  return shown;
}

}  // namespace orbloft
