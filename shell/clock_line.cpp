#include "shell/clock_line.h"

#include "shell/calendar.h"

namespace orbloft {

ClockLine clockLine(std::string_view dayName, std::string_view date, std::string_view time) {
  std::string month(date.substr(0, 2));
  std::string day(date.substr(3, 2));
  std::string hour(time.substr(0, 2));
  std::string minute(time.substr(3, 2));
  std::string suffix = " AM";
  int dateStart = 1;
  int timeStart = 1;
  if (month[0] == '0') {
    month[0] = ' ';
    dateStart = 2;
  }
  if (hour[0] == '0') {
    hour[0] = ' ';
    timeStart = 2;
  } else {
    int value = (hour[0] - '0') * 10 + (hour[1] - '0');
    if (value >= 12) suffix = " PM";
    if (value >= 13 && value <= 21) {
      hour = " " + std::to_string(value - 12);
      timeStart = 2;
    } else if (value >= 22) {
      hour = std::to_string(value - 12);
    }
  }
  std::string text = "     " + std::string(dayName) + "  " + month.substr(dateStart - 1) + "/" +
                     day + "  " + hour.substr(timeStart - 1) + ":" + minute + suffix;
  return {54 + dateStart + timeStart - static_cast<int>(dayName.size()), text};
}

void drawClockLine(ShellState& state, Platform& platform) {
  std::string date = platform.clock.date();
  auto dayDigits = [](const std::string& d) { return d.size() >= 5 ? d.substr(3, 2) : d; };
  if (dayDigits(date) != dayDigits(state.previousDate)) {
    state.previousDate = date;
    state.today = date;
    state.dayNumber += 1;
    state.weekday = weekdayOf(state.dayNumber);
  }
  ClockLine line = clockLine(kDayNames[state.weekday], date, platform.clock.time());
  platform.screen.locate(1, line.column);
  platform.screen.printLine(line.text);
}

}  // namespace orbloft
