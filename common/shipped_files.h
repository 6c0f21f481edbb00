// Where the files shipped with the system are: the manual, the editor's help and examples,
// the demo menu set.
#pragma once

#include <filesystem>
#include <optional>

namespace orbloft {

// $ORBLOFT_DATA where it is set, else share/orbloft beside `programDirectory` (the
// directory of the running program). Nothing when that directory does not hold them.
std::optional<std::filesystem::path> shippedFilesDirectory(
    const std::filesystem::path& programDirectory);

}  // namespace orbloft
