// The calendar rules of the shell: day numbers, weekdays and day names.
#pragma once

#include <string>
#include <string_view>

namespace orbloft {

// Day names by weekday, 0 Sunday ... 6 Saturday.
inline constexpr std::string_view kDayNames[7] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                  "THURSDAY", "FRIDAY", "SATURDAY"};

bool isLeapYear(long year);
// The days of year `year` before month `month` (1-12).
int daysBeforeMonth(long year, int month);
// The Gregorian day number of a date; consecutive dates have consecutive numbers and the
// number modulo 7 is the weekday (1 January 1987 is 725743, a Thursday).
long dayNumber(long year, int month, int day);
int weekdayOf(long dayNumber);
// The day number of a date written "MM-DD-YYYY".
long dayNumberOfDate(std::string_view date);

}  // namespace orbloft
