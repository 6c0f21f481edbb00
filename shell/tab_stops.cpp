/*
 * Expands tabs by the length of the text built so far, so earlier tabs count at their full width.
 */
#include "shell/tab_stops.h"

namespace orbloft {

std::string expandTabs(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (char c : line) {
    if (c == '\t') {
      // After "ab" this adds 8 - 2 = 6 blanks; at a tab stop, a full 8.
      shown.append(static_cast<size_t>(kTabWidth) - shown.size() % kTabWidth, ' ');
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace orbloft
