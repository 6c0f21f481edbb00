#include "common/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "reminder/calendar.h"
#include "shell/clock_line.h"

namespace orbloft {
namespace {

// The zone set for the life of the object, the one before put back after it.
class Zone {
 public:
  explicit Zone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~Zone() {
    if (before_) {
      ::setenv("TZ", before_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> before_;
};

// The system's seconds are read as the calendar has them for every year the forms take,
// 1987 to 9999, and past the end of a nanosecond count (2262-04-11 23:47:16): the date, the
// time, the stamp, and the clock line of the day.
TEST(Clock, EveryYearTheFormsTakeIsReadAndShownRight) {
  Zone utc("UTC");
  struct Case {
    LocalTime time;
    const char* date;
    const char* stamp;
    const char* clockLine;
  } const cases[] = {
      {{1987, 1, 1, 0, 0, 0, 0}, "01-01-1987", "198701010000", "     THURSDAY  1/01  0:00 AM"},
      {{2038, 1, 19, 3, 14, 8, 0}, "01-19-2038", "203801190314", "     TUESDAY  1/19  3:14 AM"},
      {{2262, 4, 11, 23, 47, 16, 0}, "04-11-2262", "226204112347", "     FRIDAY  4/11  11:47 PM"},
      {{2262, 4, 12, 0, 0, 0, 0}, "04-12-2262", "226204120000", "     SATURDAY  4/12  0:00 AM"},
      {{5000, 6, 15, 12, 0, 0, 0}, "06-15-5000", "500006151200", "     SUNDAY  6/15  12:00 PM"},
      {{9999, 12, 31, 23, 58, 50, 0}, "12-31-9999", "999912312358", "     FRIDAY  12/31  11:58 PM"},
      {{9999, 12, 31, 23, 59, 59, 0}, "12-31-9999", "999912312359", "     FRIDAY  12/31  11:59 PM"},
  };
  const long epochDay = dayNumber(1970, 1, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const LocalTime& t = c.time;
    // The seconds since the epoch, counted from the calendar's day numbers.
    const std::time_t seconds =
        static_cast<std::time_t>(dayNumber(t.year, t.month, t.day) - epochDay) * 86400 +
        t.hour * 3600 + t.minute * 60 + t.second;
    LocalTime read = localTimeAt(RealTime{seconds, 987654321});
    LocalTime expected = t;
    expected.millisecond = 987;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(dateText(read), c.date);
    EXPECT_EQ(timeStamp(read), c.stamp);
    const std::string date = dateText(read);
    ClockLine line = clockLine(kDayNames[weekdayOf(dayNumberOfDate(date))], date, timeText(read));
    EXPECT_EQ(line.text, c.clockLine);
    EXPECT_EQ(line.column + static_cast<int>(line.text.size()) - 1, 77);
  }
}

// The zone of the machine applies: the same second is another hour, or another day.
TEST(Clock, TheLocalTimeIsTheMachinesZone) {
  const std::time_t lastSecond = 253402300799;  // 9999-12-31 23:59:59 UTC
  Zone newYork("America/New_York");
  EXPECT_EQ(localTimeAt(RealTime{lastSecond, 0}), (LocalTime{9999, 12, 31, 18, 59, 59, 0}));
  Zone tokyo("Asia/Tokyo");
  EXPECT_EQ(localTimeAt(RealTime{0, 0}), (LocalTime{1970, 1, 1, 9, 0, 0, 0}));
}

// The clock as the programs read it gives the system's time.
TEST(Clock, TheSystemClockReadsTheSystemsTime) {
  Zone utc("UTC");
  const std::time_t before = std::time(nullptr);
  LocalTime now = SystemClock().now();
  const std::time_t after = std::time(nullptr);
  std::tm parts{};
  ::gmtime_r(&before, &parts);
  EXPECT_GE(now.year, parts.tm_year + 1900);
  const long nowDay = dayNumber(now.year, now.month, now.day);
  const std::time_t seconds = static_cast<std::time_t>(nowDay - dayNumber(1970, 1, 1)) * 86400 +
                              now.hour * 3600 + now.minute * 60 + now.second;
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
  EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
}  // namespace orbloft
