// Menus for shell scenario tests, written as the editor writes them.
#pragma once

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"
#include "common/private_directory.h"
#include "shell/shell.h"
#include "tests/harness/file_lines.h"
#include "tests/harness/settings_line.h"
#include "tests/harness/test_rig.h"

namespace orbloft::test {

// Writes K_<name>.DAT: for MAIN the settings line first (a new file's unless given).
inline void writeMenu(const TestRig& rig, std::string_view name,
                      const std::vector<std::string>& entries,
                      std::optional<std::string> settings = std::nullopt) {
  std::vector<std::string> lines;
  if (name == "MAIN") lines.push_back(settings.value_or(std::string(kNewMainSettingsLine)));
  lines.insert(lines.end(), entries.begin(), entries.end());
  rig.writeLines("K_" + std::string(name) + ".DAT", lines);
}

// Runs the shell until it ends or the script is spent; the exit status, or -1 when the
// script ran out first.
// The directory held by a descriptor, as K holds the launcher's channel.
inline PrivateDirectory heldDirectory(const std::filesystem::path& directory) {
  return PrivateDirectory::adopt(::open(directory.c_str(), O_RDONLY | O_DIRECTORY));
}
// A private directory made and held, then removed: nothing can be made in it.
inline PrivateDirectory removedDirectory(const std::filesystem::path& directory) {
  std::filesystem::create_directory(directory);
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  PrivateDirectory held = heldDirectory(directory);
  std::filesystem::remove(directory);
  return held;
}

inline int runShellOn(TestRig& rig, const PrivateDirectory* handOffChannel = nullptr) {
  try {
    return runShell(rig.platform, handOffChannel);
  } catch (const ScriptSpent&) {
    return -1;
  }
}

}  // namespace orbloft::test
