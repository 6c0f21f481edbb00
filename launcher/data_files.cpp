/*
 * Fills a directory with the shipped files in name order, leaving alone whatever it already holds.
 * A file that cannot be copied is reported and the others are still tried, so a call that returns
 * false may have copied some of them.
 */
#include "launcher/data_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/files.h"
#include "common/printable_text.h"

namespace orbloft {

namespace fs = std::filesystem;

bool copyShippedFiles(const fs::path& from, const fs::path& target) {
  std::error_code error;
  fs::create_directories(target, error);
  if (error) {
    std::fprintf(stderr, "orbloft: cannot make %s: %s\n", printableText(target.string()).c_str(),
                 error.message().c_str());
    return false;
  }
  std::vector<fs::path> shipped;
  for (const auto& entry : fs::directory_iterator(from, error)) {
    if (entry.is_regular_file()) shipped.push_back(entry.path());
  }
  std::sort(shipped.begin(), shipped.end());
  Files existing(target);
  // Taken here because each copy below overwrites `error`, which still says whether `from` could
  // be opened.
  bool ok = !error;
  for (const auto& file : shipped) {
    std::string name = file.filename().string();
    // The name found may differ in case, so the one on disk is printed.
    if (auto there = existing.find(name)) {
      std::printf("  kept    %s\n", printableText(there->filename().string()).c_str());
      continue;
    }
    fs::copy_file(file, target / name, error);
    if (error) {
      std::fprintf(stderr, "orbloft: cannot copy %s: %s\n", printableText(name).c_str(),
                   error.message().c_str());
      ok = false;
      continue;
    }
    std::printf("  copied  %s\n", printableText(name).c_str());
  }
  return ok;
}

}  // namespace orbloft
