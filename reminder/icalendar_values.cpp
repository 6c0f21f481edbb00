/*
 * Small helpers over libical: text that it allocated is copied into a std::string and released,
 * and a Date passes through icaltimetype so that libical does the calendar arithmetic.
 */
#include "reminder/icalendar_values.h"

#include <tuple>

namespace orbloft::icalendar {

std::string takeText(char* text) {
  if (text == nullptr) return {};
  std::string taken(text);
  icalmemory_free_buffer(text);
  return taken;
}

bool isDate(int year, int month, int day) {
  // The month is checked before libical is asked for its length; 2023-02-29 fails because that
  // month has 28 days.
  return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= icaltime_days_in_month(month, year);
}

bool isTimeOfDay(int hour, int minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

int weekdayOf(const Date& date) {
  icaltimetype t = icaltime_null_date();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  // libical counts weekdays from 1 for Sunday, so a Saturday's 7 becomes 6.
  return icaltime_day_of_week(t) - 1;
}

Date addDays(const Date& date, int days) {
  icaltimetype t = icaltime_null_date();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  // The adjustment carries over the ends of months and years: 1999-12-31 plus 1 gives 2000-01-01.
  icaltime_adjust(&t, days, 0, 0, 0);
  return {t.year, t.month, t.day};
}

bool before(const Date& a, const Date& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace orbloft::icalendar
