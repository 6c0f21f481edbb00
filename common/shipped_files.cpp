#include "common/shipped_files.h"

#include <cstdlib>
#include <vector>

namespace orbloft {

namespace fs = std::filesystem;

std::optional<fs::path> shippedFilesDirectory(const fs::path& programDirectory) {
  std::error_code error;
  std::vector<fs::path> candidates;
  if (const char* named = std::getenv("ORBLOFT_DATA"); named != nullptr && *named != '\0') {
    candidates.emplace_back(named);
  }
  if (!programDirectory.empty()) {
    candidates.push_back(programDirectory.parent_path() / "share" / "orbloft");
  }
  for (const auto& candidate : candidates) {
    if (fs::exists(candidate / "K_MAIN.DAT", error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace orbloft
