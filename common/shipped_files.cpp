#include "common/shipped_files.h"

#include <cstdlib>

namespace orbloft {

namespace fs = std::filesystem;

std::optional<fs::path> shippedFilesDirectory(const fs::path& programDirectory) {
  std::error_code error;
  fs::path candidate;
  if (const char* named = std::getenv("ORBLOFT_DATA"); named != nullptr && *named != '\0') {
    // The directory named is the one meant: another would hide that the name is wrong.
    candidate = named;
  } else if (!programDirectory.empty()) {
    candidate = programDirectory.parent_path() / "share" / "orbloft";
  } else {
    return std::nullopt;
  }
  if (fs::exists(candidate / "K_MAIN.DAT", error)) return candidate;
  return std::nullopt;
}

}  // namespace orbloft
