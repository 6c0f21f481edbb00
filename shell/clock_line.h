// The clock line on row 1: day name, month/day and 12-hour time, ending in column 77.
// Every waiting screen of the shell draws it, and it is where the weekday advances.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// Where the clock line starts and what it says, for a day name, a date "MM-DD-YYYY" and a
// time "HH:MM:SS".
struct ClockLine {
  int column;
  std::string text;
};
ClockLine clockLine(std::string_view dayName, std::string_view date, std::string_view time);

// Reads the clock, advances the weekday when the day has changed since the last drawing,
// and draws the clock line in the current colours.
void drawClockLine(ShellState& state, Platform& platform);

}  // namespace orbloft
