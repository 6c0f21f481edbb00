#include "reminder/calendar.h"

#include "common/decimal.h"

namespace orbloft {

namespace {

// The lengths of the months before December in a common year; entry k is month k.
constexpr int kMonthLengths[12] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};

// The decimal value of the digits of a text read place by place, every other character (a
// blank too) standing for 0.
long digitsValue(std::string_view text) {
  constexpr DecimalRules kPlaces{.blanks = DecimalRules::Blanks::kNone,
                                 .other = DecimalRules::Other::kZero,
                                 .none = 0,
                                 .most = INT64_MAX / 10,
                                 .clamp = false};
  return static_cast<long>(readDecimal(text, kPlaces).value_or(0));
}

// Floor division, so that the formula holds for any year the clock may report.
long floorDiv(long a, long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool isLeapYear(long year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysBeforeMonth(long year, int month) {
  int days = 0;
  for (int k = 0; k < month && k < 12; ++k) days += kMonthLengths[k];
  if (month > 2 && isLeapYear(year)) days += 1;
  return days;
}

long dayNumber(long year, int month, int day) {
  return 365 * year + 6 + floorDiv(year - 1, 4) - floorDiv(year - 1, 100) +
         floorDiv(year - 1, 400) + daysBeforeMonth(year, month) + day;
}

int weekdayOf(long number) {
  return static_cast<int>(((number % 7) + 7) % 7);
}

int daysInMonth(long year, int month) {
  return month == 12 ? 31 : daysBeforeMonth(year, month + 1) - daysBeforeMonth(year, month);
}

CivilDate dateOfDayNumber(long number) {
  // The year from the mean length of a year, then put right by a step either way.
  long year = floorDiv((number - 6) * 400, 146097);
  while (dayNumber(year + 1, 1, 1) <= number) ++year;
  while (dayNumber(year, 1, 1) > number) --year;
  int month = 12;
  while (month > 1 && dayNumber(year, month, 1) > number) --month;
  return {year, month, static_cast<int>(number - dayNumber(year, month, 1) + 1)};
}

long dayNumberOfDate(std::string_view date) {
  std::string text(date);
  text.resize(10, '0');
  return dayNumber(digitsValue(text.substr(6, 4)), static_cast<int>(digitsValue(text.substr(0, 2))),
                   static_cast<int>(digitsValue(text.substr(3, 2))));
}

std::string twelveHourForm(std::string_view hour, bool afternoon) {
  std::string shown(hour.substr(0, 2));
  if (shown.size() < 2) return shown;
  const int value = static_cast<int>(readDecimal(shown, DecimalRules{}).value_or(-1));
  if (afternoon && value >= 13 && value <= 23) {
    return (value < 22 ? " " : "") + std::to_string(value - 12);
  }
  if (shown[0] == '0') shown[0] = ' ';
  return shown;
}

}  // namespace orbloft
