// What a terminal sends, decoded: a PC key, or a report of the mouse.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <variant>

#include "common/keys.h"

namespace orbloft {

// A report of the mouse: a button pressed or let go, or the wheel turned, at a cell of the
// terminal's window.
struct MouseReport {
  // kOther: what stands for nothing here (the sideways wheel, the extra buttons).
  enum class Action : uint8_t { kPress, kRelease, kMove, kWheelUp, kWheelDown, kOther };
  static constexpr int kLeftButton = 0;

  Action action = Action::kPress;
  int button = kLeftButton;  // 0 the left, 1 the middle, 2 the right; -1 none or not known
  int row = 1;               // the cell, counted from 1 in the terminal's window
  int col = 1;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// The report of xterm's mouse code `code` (the button, 32 for a move with it held, 64 for
// the wheel, 4, 8 and 16 for Shift, Meta and Ctrl) at column `x`, row `y`; `released`: the
// form that says so (SGR's final m), else code 3 means a release.
MouseReport mouseReport(int code, int x, int y, bool released);

// Writes a report readably where a test reports it.
void PrintTo(const MouseReport& report, std::ostream* out);

using TerminalInput = std::variant<Key, MouseReport>;

}  // namespace orbloft
