// The system clock in local time, as the programs read it.
#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace orbloft {

struct LocalTime {
  int year = 1987;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;

  // The date "MM-DD-YYYY" and the time "HH:MM:SS", as the system reports them.
  std::string date() const;
  std::string time() const;
};

// The local time of the machine.
class SystemClock : public Clock {
 public:
  LocalTime now() const override;
};

// The system's time: seconds since the epoch and the nanoseconds past them. Kept in seconds,
// as the system gives it, it holds every year the forms take (to 9999), which a
// std::chrono::system_clock time point, counting nanoseconds, does not past 2262.
struct RealTime {
  std::time_t seconds = 0;
  long nanoseconds = 0;
};
RealTime realTimeNow();
// That time in the zone of the machine (TZ).
LocalTime localTimeAt(RealTime time);

std::string dateText(const LocalTime& t);  // "MM-DD-YYYY"
std::string timeText(const LocalTime& t);  // "HH:MM:SS"
// The time stamp YYYYMMDDHHMM.
std::string timeStamp(const LocalTime& t);
// How long until the clock's seconds change.
std::chrono::milliseconds untilNextSecond(const LocalTime& t);
// How long until the clock's minutes change.
std::chrono::milliseconds untilNextMinute(const LocalTime& t);

}  // namespace orbloft
