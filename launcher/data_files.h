// The files shipped with the system, and "orbloft init", which sets up a directory with them.
#pragma once

#include <filesystem>
#include <optional>

namespace orbloft {

// Copies every shipped file into `target` (made if missing) unless a file of that name,
// in any case, is already there. Reports each file on standard output; false on failure.
bool copyShippedFiles(const std::filesystem::path& from, const std::filesystem::path& target);

}  // namespace orbloft
