// The command lines of the calendar commands: "export [FILE]", "import [--all-day-at HH:MM]
// FILE" and "sync [--all-day-at HH:MM] DIR".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbloft {

struct CalendarCommandLine {
  std::string command;                // "export", "import" or "sync"
  std::optional<std::string> target;  // FILE or DIR
  std::optional<int> allDayAt;        // minute of the day
  std::string wrong;                  // what is wrong with the line, or empty
};

// Whether the first argument names a calendar command.
bool isCalendarCommand(const std::string& word);

// Reads the arguments from the command's name on (--help and --version are the caller's).
CalendarCommandLine readCalendarCommandLine(const std::vector<std::string>& arguments);

// The minute of the day of "HH:MM" (or "H:MM"), 00:00 to 23:59; nothing for anything else.
std::optional<int> minuteOfDayNamed(const std::string& text);

}  // namespace orbloft
