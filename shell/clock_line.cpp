/*
 * Composes the clock line and its start column, then draws it on row 1. drawClockLine first brings
 * the shared date and weekday up to the clock.
 */
#include "shell/clock_line.h"

#include "reminder/calendar.h"

namespace orbloft {

ClockLine clockLine(std::string_view dayName, std::string_view date, std::string_view time) {
  std::string month(date.substr(0, 2));
  std::string day(date.substr(3, 2));
  const std::string_view hourDigits = time.substr(0, 2);
  const bool afternoon = hourDigits >= "12";
  std::string hour = twelveHourForm(hourDigits, afternoon);
  std::string minute(time.substr(3, 2));
  const std::string suffix = afternoon ? " PM" : " AM";
  int dateStart = 1;
  if (month[0] == '0') {
    month[0] = ' ';
    dateStart = 2;
  }
  const int timeStart = hour[0] == ' ' ? 2 : 1;
  std::string text = "     " + std::string(dayName) + "  " + month.substr(dateStart - 1) + "/" +
                     day + "  " + hour.substr(timeStart - 1) + ":" + minute + suffix;
  // The column makes up for dropped leading blanks and the name's length: SUNDAY, month 03 and a
  // one-digit hour give 54 + 2 + 2 - 6 = 52, and 26 characters end in column 77.
  return {54 + dateStart + timeStart - static_cast<int>(dayName.size()), text};
}

void drawClockLine(ShellState& state, Platform& platform) {
  std::string date = platform.clock.date();
  auto dayDigits = [](const std::string& d) { return d.size() >= 5 ? d.substr(3, 2) : d; };
  if (dayDigits(date) != dayDigits(state.previousDate)) {
    // Stored in the same step, so that one change of the day digits advances the weekday once,
    // however often the line is drawn.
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
