// The calendar rules of the reminder and the clock line: day numbers, weekdays, day names
// and the 12-hour form of an hour.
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
// The days of month `month` (1-12) of year `year`.
int daysInMonth(long year, int month);

// A date of the Gregorian calendar, and the date of a day number (dayNumber's inverse).
struct CivilDate {
  long year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};
CivilDate dateOfDayNumber(long number);
// The day number of a date written "MM-DD-YYYY".
long dayNumberOfDate(std::string_view date);

// The two characters of a 24-hour hour "HH" in the 12-hour form that the clock line and the
// listing show: a leading "0" becomes a blank; in the afternoon, 13 to 21 become a blank
// and one digit and 22, 23 become 10, 11; 12 stays 12, and so does anything not an hour of
// the afternoon.
std::string twelveHourForm(std::string_view hour, bool afternoon);

}  // namespace orbloft
