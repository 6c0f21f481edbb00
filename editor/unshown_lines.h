// What of a file the editor does not show: text past the columns of its fields, and lines
// past the 19th. The editor keeps all of it (see edit_table.h) and says so when the file
// is opened, on the reason row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_table.h"

namespace orbloft {

struct Unshown {
  bool pastColumns = false;  // a shown line has text past column 27 (50 for a menu)
  bool pastRows = false;     // a line past the 19th holds something
  friend bool operator==(Unshown, Unshown) = default;
};

// What the lines of a half's file (a menu's entry lines, or a batch file's lines) hold that
// the screen does not show.
Unshown unshownIn(const std::vector<std::string>& lines, Half half);

// What the reason row says of it when the file `fileName` is opened ("LISTDIR.BAT has lines
// past column 27: they are kept unless you change them"), or nothing when all is shown.
std::optional<std::string> unshownNotice(Unshown unshown, Half half, std::string_view fileName);

}  // namespace orbloft
