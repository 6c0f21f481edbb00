// Menus for shell scenario tests, written as the editor writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"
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
inline int runShellOn(TestRig& rig, const Files* handOffChannel = nullptr) {
  try {
    return runShell(rig.platform, handOffChannel);
  } catch (const ScriptSpent&) {
    return -1;
  }
}

}  // namespace orbloft::test
