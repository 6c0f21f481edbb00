// Where the files shipped with the system are: the manual, the editor's help and examples,
// the demo menu set.
#pragma once

#include <filesystem>
#include <optional>

namespace orbloft {

// $ORBLOFT_DATA, else share/orbloft beside `programDirectory` (the directory of the running
// program). Nothing when neither holds them.
std::optional<std::filesystem::path> shippedFilesDirectory(
    const std::filesystem::path& programDirectory);

}  // namespace orbloft
