#include "reminder/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace orbloft {
namespace {

TEST(Calendar, DayNumbersAndWeekdays) {
  struct Case {
    long year;
    int month, day;
    long number;
    int weekday;
  } const cases[] = {
      {1987, 1, 1, 725743, 4},                              // Thursday
      {1988, 3, 1, 726168, 2},                              // Tuesday
      {1988, 2, 29, 726167, 1},   {2024, 1, 1, 739257, 1},  // Monday
      {2000, 3, 1, 730551, 3},                              // a leap century
      {1900, 3, 1, 694026, 4},                              // not a leap year
      {2026, 12, 22, 740343, 2},                            // Tuesday
      {2262, 4, 12, 826286, 6},                             // Saturday
      {9999, 12, 31, 3652430, 5},                           // Friday, the last day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayNumber(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
    EXPECT_EQ(weekdayOf(c.number), c.weekday) << c.year << "-" << c.month;
  }
  EXPECT_EQ(dayNumberOfDate("01-01-1987"), 725743);
  EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 28), 1);
}

// The one 12-hour rule of the clock line and the listing.
TEST(TwelveHourForm, TheHourAsTheClockLineAndTheListingShowIt) {
  struct Case {
    const char* hour;
    bool afternoon;
    const char* shown;
  } const cases[] = {
      {"00", false, " 0"},
      {"09", false, " 9"},
      {"10", false, "10"},
      {"11", false, "11"},
      {"12", true, "12"},
      {"13", true, " 1"},
      {"21", true, " 9"},
      {"22", true, "10"},
      {"23", true, "11"},
      // Written by other means: an afternoon mark on a morning hour, a morning mark on an
      // afternoon hour, no hour at all.
      {"07", true, " 7"},
      {"19", false, "19"},
      {"24", true, "24"},
      {"0x", true, " x"},
      {"1", true, "1"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(twelveHourForm(c.hour, c.afternoon), c.shown)
        << '"' << c.hour << "\" " << (c.afternoon ? "PM" : "AM");
  }
}

}  // namespace
}  // namespace orbloft
