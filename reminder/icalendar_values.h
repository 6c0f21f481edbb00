// What reading and writing a calendar share: libical's components and texts held so that
// they are freed, and the dates of the calendar, which libical counts.
#pragma once

#include <libical/ical.h>

#include <memory>
#include <string>
#include <string_view>

namespace orbloft::icalendar {

// The first and last years that a one-time record holds.
inline constexpr int kFirstYear = 1987;
inline constexpr int kLastYear = 9999;

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A text that libical made, freed with its allocator.
std::string takeText(char* text);

// A day of the calendar.
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Whether the numbers are a day of the calendar before the year 10000.
bool isDate(int year, int month, int day);
bool isTimeOfDay(int hour, int minute);
// 0 Sunday ... 6 Saturday.
int weekdayOf(const Date& date);
Date addDays(const Date& date, int days);
bool before(const Date& a, const Date& b);

// The text without the blanks at its end: readers of iCalendar (libical among them) drop
// the blanks at the end of a value, so none go out and none make a record new.
std::string_view withoutTrailingBlanks(std::string_view text);

}  // namespace orbloft::icalendar
