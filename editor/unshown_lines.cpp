#include "editor/unshown_lines.h"

#include "common/utf8.h"

namespace orbloft {

namespace {

inline constexpr int kMenuEntryWidth = 50;  // an entry line's menu text ends at column 50

// The last column the fields of a half show: the menu text ends at 50, a batch line at 27.
int lastShownColumn(Half half) {
  return half == Half::kMenu ? kMenuEntryWidth : kBatchLineWidth;
}

}  // namespace

Unshown unshownIn(const std::vector<std::string>& lines, Half half) {
  Unshown unshown;
  const size_t width = static_cast<size_t>(lastShownColumn(half));
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    if (n >= static_cast<size_t>(kShownRows)) {
      if (!blankLine(line, half)) unshown.pastRows = true;
    } else if (!blankLine(afterCharacters(line, width), Half::kBatch)) {
      unshown.pastColumns = true;
    }
  }
  return unshown;
}

std::optional<std::string> unshownNotice(Unshown unshown, Half half, std::string_view fileName) {
  std::string name(fileName);
  if (unshown.pastColumns && unshown.pastRows) {
    return name + " has lines not shown whole: they are kept unless you change them";
  }
  if (unshown.pastColumns) {
    return name + " has lines past column " + std::to_string(lastShownColumn(half)) +
           ": they are kept unless you change them";
  }
  if (unshown.pastRows) return name + " has more than 19 lines: the rest are kept as they are";
  return std::nullopt;
}

}  // namespace orbloft
