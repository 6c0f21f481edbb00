// A clock that tests set and advance.
#pragma once

#include <chrono>

#include "common/clock.h"

namespace orbloft::test {

class TestClock : public Clock {
 public:
  TestClock() = default;
  explicit TestClock(LocalTime start) : now_(start) {}

  LocalTime now() const override { return now_; }
  void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    now_ = LocalTime{year, month, day, hour, minute, second, 0};
  }
  void set(LocalTime time) { now_ = time; }
  // Moves the clock on, across days, months and years as the calendar has them.
  void advance(std::chrono::milliseconds by);

 private:
  LocalTime now_;
};

}  // namespace orbloft::test
