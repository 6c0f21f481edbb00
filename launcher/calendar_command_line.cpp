/*
 * Reads the words of a calendar command into its name, target and all-day time, stopping at the
 * first wrong one. isCalendarCommand is to be asked first, since the reader takes the first word
 * unchecked and finds nothing wrong with an empty list. Callers must look at `wrong` before the
 * rest: only while it is empty are import and sync sure of a target.
 */
#include "launcher/calendar_command_line.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kAllDayAt = "--all-day-at";

}  // namespace

bool isCalendarCommand(const std::string& word) {
  return word == "export" || word == "import" || word == "sync";
}

std::optional<int> minuteOfDayNamed(const std::string& text) {
  const size_t colon = text.find(':');
  // One or two digits before the colon and exactly two after: "9:05" has its colon at 1 and size
  // 4, and gives 545.
  if (colon == std::string::npos || colon < 1 || colon > 2 || text.size() != colon + 3) {
    return std::nullopt;
  }
  // With only digits left, and two at most on each side, std::stoi can neither throw nor overflow.
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != colon && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  const int hour = std::stoi(text.substr(0, colon));
  const int minute = std::stoi(text.substr(colon + 1));
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

CalendarCommandLine readCalendarCommandLine(const std::vector<std::string>& arguments) {
  CalendarCommandLine line;
  if (arguments.empty()) return line;
  line.command = arguments[0];
  const bool takesOptions = line.command != "export";
  bool options = true;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
      continue;
    }
    // Matches by prefix, so "--all-day-atx" gets in here too and is refused by the last branch.
    if (options && takesOptions && argument.rfind(kAllDayAt, 0) == 0) {
      std::string value;
      if (argument.size() > kAllDayAt.size() && argument[kAllDayAt.size()] == '=') {
        value = argument.substr(kAllDayAt.size() + 1);
      } else if (argument.size() == kAllDayAt.size() && i + 1 < arguments.size()) {
        value = arguments[++i];
      } else if (argument.size() == kAllDayAt.size()) {
        line.wrong = "--all-day-at needs a time HH:MM";
        return line;
      } else {
        line.wrong = "unknown option \"" + argument + "\"";
        return line;
      }
      line.allDayAt = minuteOfDayNamed(value);
      if (!line.allDayAt) {
        line.wrong = "--all-day-at takes a time of the day 00:00-23:59, not \"" + value + "\"";
        return line;
      }
      continue;
    }
    // A lone "-" is no option but a target, as is any word after "--".
    if (options && argument.size() > 1 && argument[0] == '-') {
      line.wrong = "unknown option \"" + argument + "\"";
      return line;
    }
    if (line.target) {
      line.wrong = "unexpected argument \"" + argument + "\"";
      return line;
    }
    line.target = argument;
  }
  if (!line.target && line.command == "import") line.wrong = "import needs the FILE to read";
  if (!line.target && line.command == "sync") line.wrong = "sync needs the DIR to keep in step";
  return line;
}

}  // namespace orbloft
