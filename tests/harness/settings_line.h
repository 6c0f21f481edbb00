// Settings lines of K_MAIN.DAT for tests of both programs.
#pragma once

#include <string>

#include "common/menu_file.h"

namespace orbloft::test {

// A new file's settings line with the menu at (row, column).
inline std::string settingsAt(int row, int column) {
  return withSetting(withSetting(std::string(kNewMainSettingsLine), Setting::kOriginRow, row),
                     Setting::kOriginColumn, column);
}

}  // namespace orbloft::test
