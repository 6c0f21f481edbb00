/*
 * Moves a calendar time by turning it into one count of milliseconds since 1970, adding the step
 * and splitting the sum again. No time zone enters, so each day has 86400000 ms. A negative step
 * moves the clock back.
 */
#include "tests/harness/test_clock.h"

namespace orbloft::test {

namespace {

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian calendar).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so that the leap day falls last: January and February belong to
  // the year before.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  auto yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, the first part gives the days before a month: April is 1, and (153 + 2)
  // / 5 = 31.
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  auto doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = static_cast<long long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned d = doy - (153 * mp + 2) / 5 + 1;
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

}  // namespace

void TestClock::advance(std::chrono::milliseconds by) {
  long long days =
      daysFromCivil(now_.year, static_cast<unsigned>(now_.month), static_cast<unsigned>(now_.day));
  long long millis = days * 86400000LL + now_.hour * 3600000LL + now_.minute * 60000LL +
                     now_.second * 1000LL + now_.millisecond + by.count();
  // Division rounds toward zero, so times before 1970 are shifted to round down: -1 ms gives day
  // -1 and 86399999 ms within it.
  long long day = millis >= 0 ? millis / 86400000LL : (millis - 86399999LL) / 86400000LL;
  long long within = millis - day * 86400000LL;
  civilFromDays(day, now_.year, now_.month, now_.day);
  now_.hour = static_cast<int>(within / 3600000LL);
  now_.minute = static_cast<int>(within / 60000LL % 60);
  now_.second = static_cast<int>(within / 1000LL % 60);
  now_.millisecond = static_cast<int>(within % 1000);
}

}  // namespace orbloft::test
