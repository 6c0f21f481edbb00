#include "reminder/due_tests.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "reminder/appointment_record.h"
#include "reminder/calendar.h"

namespace orbloft {

namespace {

constexpr int kStampDigits = periodic::kStampLength;
// 10 to the power of 0 ... 12.
constexpr auto kPowersOfTen = [] {
  std::array<int64_t, kStampDigits + 1> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// A time stamp YYYYMMDDHHMM read once as one number, so that every test takes its digit
// groups without reading the text again.
struct Stamp {
  int64_t value;
  // Columns first ... last of the stamp, as a number.
  int64_t part(int first, int last) const {
    return value / kPowersOfTen[kStampDigits - last] % kPowersOfTen[last - first + 1];
  }
};

// The stamp in columns 1-12 of a text, when they are all digits.
std::optional<Stamp> readStamp(std::string_view text) {
  auto value = digitsIn(text, 1, kStampDigits);
  if (!value) return std::nullopt;
  return Stamp{*value};
}

// A last-alert stamp that is not 12 digits counts as one from long ago: the appointment
// has not been announced in any period yet.
constexpr Stamp kNeverAlerted{0};

// The shape every periodic test shares: a record value T, the matching parts of now (N) and
// of the last-alert stamp (L), whether the stamp lies in an earlier period than now, a carry
// that lets the start of a new period count as the end of the old one, and a late window.
struct PeriodTest {
  int64_t recordValue;
  int64_t nowValue;
  int64_t stampValue;
  bool earlierPeriod;
  bool carries;
  int64_t carry;
  int64_t lateWindow;
  // What the stamp's part counts as when the appointment has not yet fired in this period.
  int64_t unfired = 0;
};

// The shared test: a carry on a new period, the late window, then T <= C + N and L < T.
bool periodDue(const PeriodTest& test) {
  const int64_t carry = test.earlierPeriod && test.carries ? test.carry : 0;
  int64_t last = test.stampValue;
  if (test.earlierPeriod && carry + test.nowValue < test.recordValue + test.lateWindow) {
    last = test.unfired;
  }
  return test.recordValue <= carry + test.nowValue && last < test.recordValue;
}

// The record's HHMM, when both are digits.
std::optional<int64_t> recordTime(const AppointmentFields& record) {
  if (record.hour == kNoValue || record.minute == kNoValue) return std::nullopt;
  return record.hour * 100 + record.minute;
}

// Daily: HHMM, a new day, the carry of 23:xx into 00:xx, one hour late at most.
bool dailyDue(const AppointmentFields& record, const Stamp& now, const Stamp& stamp) {
  auto time = recordTime(record);
  if (!time) return false;
  return periodDue({
      .recordValue = *time,
      .nowValue = now.part(9, 12),
      .stampValue = stamp.part(9, 12),
      .earlierPeriod = stamp.part(1, 8) < now.part(1, 8),
      .carries = *time / 100 == 23 && now.part(9, 10) == 0,
      .carry = 2400,
      .lateWindow = 100,
      // An appointment at 00:00 has the time 0, which no stamp's HHMM lies below: on a new
      // day it counts as not yet fired by a value below every time, so that it is announced
      // from 00:00 within its window like any other.
      .unfired = -1,
  });
}

// Monthly: DDHHMM, a new month, the carry of days 29-31 into the 1st-3rd, three days late.
bool monthlyDue(const AppointmentFields& record, const Stamp& now, const Stamp& stamp) {
  auto time = recordTime(record);
  if (record.day == kNoValue || !time) return false;
  const int64_t day = record.day;
  return periodDue({
      .recordValue = day * 10000 + *time,
      .nowValue = now.part(7, 12),
      .stampValue = stamp.part(7, 12),
      .earlierPeriod = stamp.part(1, 6) < now.part(1, 6),
      .carries = now.part(7, 8) < 4 && day > 28,
      .carry = 320000,
      .lateWindow = 30000,
  });
}

// Yearly: MMDDHHMM, a new year, the carry of late December, eight days late at most.
bool yearlyDue(const AppointmentFields& record, const Stamp& now, const Stamp& stamp) {
  auto time = recordTime(record);
  if (record.month == kNoValue || record.day == kNoValue || !time) return false;
  const int64_t monthDay = record.month * 100 + record.day;
  return periodDue({
      .recordValue = monthDay * 10000 + *time,
      .nowValue = now.part(5, 12),
      .stampValue = stamp.part(5, 12),
      .earlierPeriod = stamp.part(1, 4) < now.part(1, 4),
      // As the rule stands, it looks at the day of month of now, not at its month.
      .carries = now.part(7, 8) < 9 && monthDay > 1223,
      .carry = 13000000,
      .lateWindow = 80000,
  });
}

// The day number of the date that begins a time stamp.
long dayNumberOfStamp(const Stamp& stamp) {
  return dayNumber(static_cast<long>(stamp.part(1, 4)), static_cast<int>(stamp.part(5, 6)),
                   static_cast<int>(stamp.part(7, 8)));
}

// Weekly: due from the first time on its weekday after the stamp, however late.
bool weeklyDue(const AppointmentFields& record, const Stamp& now, const Stamp& stamp) {
  auto time = recordTime(record);
  if (record.weekday == kNoValue || !time) return false;
  const long stampDay = dayNumberOfStamp(stamp);
  const int stampWeekday = weekdayOf(stampDay);
  int ahead = record.weekday;
  if (stampWeekday > ahead) ahead += 7;
  if (stampWeekday == ahead && stamp.part(9, 12) >= *time) ahead += 7;
  const int64_t dueDay = stampDay - stampWeekday + ahead;
  return dueDay * 10000 + *time <= dayNumberOfStamp(now) * 10000 + now.part(9, 12);
}

// One-time: due from its date and time on, however late; a date of 0 never.
bool oneTimeDue(const AppointmentFields& record, const Stamp& now) {
  for (int part : {record.year, record.month, record.day, record.hour, record.minute}) {
    if (part == kNoValue) return false;
  }
  const int64_t when =
      ((((int64_t{record.year} * 100 + record.month) * 100 + record.day) * 100 + record.hour) *
       100) +
      record.minute;
  return 0 < when && when <= now.part(1, 12);
}

}  // namespace

bool isDue(std::string_view line, std::string_view nowText) {
  const std::optional<Stamp> read = readStamp(nowText);
  if (!read) return false;
  const Stamp& now = *read;
  const std::optional<AppointmentFields> record = appointmentFields(line);
  if (!record) return false;
  const Stamp stamp = readStamp(record->stamp).value_or(kNeverAlerted);
  switch (record->kind) {
    case AppointmentKind::kOneTime:
      return oneTimeDue(*record, now);
    case AppointmentKind::kDaily:
      return dailyDue(*record, now, stamp);
    case AppointmentKind::kMonthly:
      return monthlyDue(*record, now, stamp);
    case AppointmentKind::kYearly:
      return yearlyDue(*record, now, stamp);
    case AppointmentKind::kWeekly:
      return weeklyDue(*record, now, stamp);
    case AppointmentKind::kUnknown:
      return false;
  }
  return false;
}

}  // namespace orbloft
