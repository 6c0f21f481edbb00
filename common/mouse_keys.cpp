/*
 * Turns one mouse report into keys, keeping no state; the screen decides which.
 */
#include "common/mouse_keys.h"

namespace orbloft {

std::vector<Key> mouseKeys(const Screen& screen, const MouseReport& report) {
  switch (report.action) {
    case MouseReport::Action::kPress:
      // Only presses have their button checked.
      if (report.button != MouseReport::kLeftButton) return {};
      return screen.clickKeys(report.row, report.col);
    case MouseReport::Action::kWheelUp:
      return screen.wheelKeys(true);
    case MouseReport::Action::kWheelDown:
      return screen.wheelKeys(false);
    // An action added later lands here silently, without keys.
    default:
      return {};
  }
}

}  // namespace orbloft
