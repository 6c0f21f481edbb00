// DOS file names: blanks before the dot are not part of the name, and case does not matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbloft {

// The name as DOS reads it: "K_A     .DAT" is "K_A.DAT". Nothing for a name that may not
// reach the file system: empty, or holding a path separator or a NUL.
std::optional<std::string> dosFileName(std::string_view name);

// Whether two names are one file name when case does not matter.
bool sameFileName(std::string_view a, std::string_view b);

}  // namespace orbloft
