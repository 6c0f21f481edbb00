/*
 * Breaks one reading of the system's real-time clock into local calendar fields, from which the
 * text forms and the waits are worked out without reading the clock again.
 */
#include "common/clock.h"

#include <cstdio>
#include <ctime>

namespace orbloft {

// Takes its own reading, as time() does, so a call to each can fall on either side of midnight.
std::string Clock::date() const {
  return dateText(now());
}
std::string Clock::time() const {
  return timeText(now());
}

LocalTime SystemClock::now() const {
  return localTimeAt(realTimeNow());
}

RealTime realTimeNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return RealTime{now.tv_sec, now.tv_nsec};
}

LocalTime localTimeAt(RealTime time) {
  std::tm parts{};
  localtime_r(&time.seconds, &parts);
  // A tm counts years from 1900 and months from 0. The nanoseconds are cut, not rounded, so
  // 999999999 gives 999.
  return LocalTime{parts.tm_year + 1900,
                   parts.tm_mon + 1,
                   parts.tm_mday,
                   parts.tm_hour,
                   parts.tm_min,
                   parts.tm_sec,
                   static_cast<int>(time.nanoseconds / 1000000)};
}

std::string dateText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

std::string timeText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string timeStamp(const LocalTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

std::chrono::milliseconds untilNextSecond(const LocalTime& t) {
  int left = 1000 - t.millisecond;
  return std::chrono::milliseconds(left < 1 ? 1 : left);
}

std::chrono::milliseconds untilNextMinute(const LocalTime& t) {
  // At second 58, millisecond 250, this is 1000 + 1000 - 250 = 1750. A leap second, 60, gives zero
  // or less, which becomes 1.
  int left = (59 - t.second) * 1000 + 1000 - t.millisecond;
  return std::chrono::milliseconds(left < 1 ? 1 : left);
}

}  // namespace orbloft
