#include "reminder/first_alert.h"

#include <optional>
#include <vector>

#include "reminder/calendar.h"
#include "reminder/due_tests.h"

namespace orbloft {

namespace {

inline constexpr int kMinutesADay = 24 * 60;
// How far the due tests are followed past the first occurrence: a year and the longest
// late window.
inline constexpr long kDaysFollowed = 366 + 9;
// How far ahead of the add the due tests are followed day by day; beyond it, only near the
// first occurrence.
inline constexpr long kDaysLookedAhead = 2 * 366;

// A moment of the local clock: a day number and the minute of that day.
struct Moment {
  long day = 0;
  int minute = 0;
  friend auto operator<=>(const Moment&, const Moment&) = default;
};

std::optional<Moment> momentOf(std::string_view stamp) {
  auto value = digitsIn(stamp, 1, 12);
  if (!value || stamp.size() != 12) return std::nullopt;
  const int64_t v = *value;
  const auto year = static_cast<long>(v / 100000000);
  const auto month = static_cast<int>(v / 1000000 % 100);
  const auto day = static_cast<int>(v / 10000 % 100);
  const auto hour = static_cast<int>(v / 100 % 100);
  const auto minute = static_cast<int>(v % 100);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
      minute > 59) {
    return std::nullopt;
  }
  return Moment{dayNumber(year, month, day), hour * 60 + minute};
}

// Digits of `value` with leading zeros to `width`.
std::string digits(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

TimeStamp stampOf(const Moment& moment) {
  const CivilDate date = dateOfDayNumber(moment.day);
  return digits(date.year, 4) + digits(date.month, 2) + digits(date.day, 2) +
         digits(moment.minute / 60, 2) + digits(moment.minute % 60, 2);
}

Moment minuteBefore(const Moment& moment) {
  return moment.minute > 0 ? Moment{moment.day, moment.minute - 1}
                           : Moment{moment.day - 1, kMinutesADay - 1};
}

// The last minute of the period (day, month or year, as the kind's due test counts) before
// the one that holds `moment`.
Moment endOfPeriodBefore(AppointmentKind kind, const Moment& moment) {
  const CivilDate date = dateOfDayNumber(moment.day);
  switch (kind) {
    case AppointmentKind::kMonthly:
      return {dayNumber(date.year, date.month, 1) - 1, kMinutesADay - 1};
    case AppointmentKind::kYearly:
      return {dayNumber(date.year, 1, 1) - 1, kMinutesADay - 1};
    default:
      return {moment.day - 1, kMinutesADay - 1};
  }
}

std::optional<Moment> firstDue(std::string_view record, const Moment& from, const Moment& until,
                               int recordMinute) {
  const std::string line(record);
  for (long day = from.day; day <= until.day; ++day) {
    int minutes[] = {0, 60, recordMinute};
    std::vector<int> looked;
    if (day == from.day) looked.push_back(from.minute);
    for (int minute : minutes) {
      if (minute >= 0 && minute < kMinutesADay && (day != from.day || minute > from.minute))
        looked.push_back(minute);
    }
    std::optional<Moment> earliest;
    for (int minute : looked) {
      const Moment at{day, minute};
      if (at > until) continue;
      if (isDue(line, stampOf(at)) && (!earliest || at < *earliest)) earliest = at;
    }
    if (earliest) return earliest;
  }
  return std::nullopt;
}

int minuteOfDay(const AppointmentFields& appointment) {
  return appointment.hour * 60 + appointment.minute;
}

}  // namespace

TimeStamp firstDueMoment(std::string_view record, std::string_view from, std::string_view until) {
  const auto start = momentOf(from);
  const auto end = momentOf(until);
  const auto fields = appointmentFields(record);
  if (!start || !end || !fields) return {};
  const auto due = firstDue(record, *start, *end, minuteOfDay(*fields));
  return due ? stampOf(*due) : TimeStamp{};
}

TimeStamp stampForFirstAlert(const AppointmentFields& appointment, std::string_view now,
                             std::string_view first) {
  const auto start = momentOf(now);
  const auto occurrence = momentOf(first);
  if (!start || !occurrence || *occurrence < *start) return TimeStamp(now);
  const Moment until{occurrence->day + kDaysFollowed, 0};
  // A stamp of the first occurrence itself is never due before it: it reads as announced
  // then, so the first announcement comes a period later. Any stamp that does better wins.
  std::vector<Moment> candidates;
  Moment from = *start;
  if (occurrence->day - start->day <= kDaysLookedAhead) {
    candidates = {*start, minuteBefore(*occurrence),
                  endOfPeriodBefore(appointment.kind, *occurrence)};
  } else {
    // Far ahead, the due tests are followed only near the occurrence, with the stamps that
    // are never due long before it: a weekly one's due day follows from its stamp; a
    // stamp at the end of the day, or of the year, before the occurrence's lies at or
    // after every daily or yearly time of the periods before it.
    from = {occurrence->day - kDaysFollowed, 0};
    if (appointment.kind == AppointmentKind::kWeekly) {
      candidates = {minuteBefore(*occurrence)};
    } else if (appointment.kind == AppointmentKind::kDaily ||
               appointment.kind == AppointmentKind::kYearly) {
      candidates = {endOfPeriodBefore(appointment.kind, *occurrence)};
    }
  }
  TimeStamp best = stampOf(*occurrence);
  std::optional<Moment> bestDue;
  AppointmentFields stamped = appointment;
  for (const Moment& candidate : candidates) {
    stamped.stamp = stampOf(candidate);
    const auto due = firstDue(appointmentLine(stamped), from, until, minuteOfDay(appointment));
    if (!due || *due < *occurrence) continue;
    if (!bestDue || *due < *bestDue) {
      bestDue = due;
      best = stamped.stamp;
    }
  }
  return best;
}

}  // namespace orbloft
