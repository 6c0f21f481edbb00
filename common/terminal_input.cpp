/*
 * Turns xterm's mouse code into a report by testing its flag bits before its button bits, and
 * spells a report out in words.
 */
#include "common/terminal_input.h"

#include <ostream>

namespace orbloft {

namespace {

constexpr int kButtonBits = 3;
constexpr int kLegacyRelease = 3;  // the older form's code for "a button let go", not which
constexpr int kMoved = 32;
constexpr int kWheel = 64;
constexpr int kExtraButtons = 128;

}  // namespace

// A code that no branch claims stays a press, the default; modifier bits are ignored, so 16
// (Ctrl), not released, is a plain press of button 0.
MouseReport mouseReport(int code, int x, int y, bool released) {
  MouseReport report;
  report.row = y;
  report.col = x;
  const int button = code & kButtonBits;
  report.button = button;
  if ((code & kExtraButtons) != 0) {
    report.action = MouseReport::Action::kOther;
  } else if ((code & kWheel) != 0) {
    report.action = button == 0   ? MouseReport::Action::kWheelUp
                    : button == 1 ? MouseReport::Action::kWheelDown
                                  : MouseReport::Action::kOther;
  } else if ((code & kMoved) != 0) {
    // Tested ahead of the releases: 35 is 32 + 3, a move with no button held.
    report.action = MouseReport::Action::kMove;
    if (button == kLegacyRelease) report.button = -1;
  } else if (released) {
    report.action = MouseReport::Action::kRelease;
  } else if (button == kLegacyRelease) {
    report.action = MouseReport::Action::kRelease;
    report.button = -1;
  }
  return report;
}

void PrintTo(const MouseReport& report, std::ostream* out) {
  // Indexed by the action's value, so the names must keep the order of Action's enumerators.
  static constexpr const char* kActions[] = {"press",    "release",    "move",
                                             "wheel up", "wheel down", "other"};
  *out << "mouse " << kActions[static_cast<int>(report.action)] << " button " << report.button
       << " at " << report.row << "," << report.col;
}

}  // namespace orbloft
