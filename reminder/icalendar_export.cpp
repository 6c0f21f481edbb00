#include "reminder/icalendar_export.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "common/cp437.h"
#include "reminder/appointment_record.h"
#include "reminder/icalendar_values.h"

namespace orbloft {

using namespace icalendar;

namespace {

inline constexpr const char* kProductId = "-//ORB*LOFT//orbloft appointments//EN";
inline constexpr std::string_view kUidDomain = "@orbloft";

// A number of `width` digits with leading zeros (the fields of a record are in range).
std::string digitsOf(int value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

std::string twoDigits(int value) {
  return digitsOf(value, 2);
}

// What the event of a record says.
struct EventOfRecord {
  Date start;
  int hour = 0;
  int minute = 0;
  std::string rule;  // empty for a one-time record
  bool audible = false;
  std::string note;
  // A monthly record on the 29th-31st: the reminder also alerts it early in the month
  // after (its late window there), which no rule of the calendar says.
  bool alsoEarlyNextMonth = false;
};

inline constexpr std::string_view kEarlyNextMonth =
    "the reminder also alerts it on the 1st of the month after, which the calendar cannot say";

// The first day on or after `from` that is day `day` of its month.
std::optional<Date> firstMonthDay(Date from, int day) {
  Date month{from.year, from.month, 1};
  if (from.day > day)
    month = addDays({from.year, from.month, icaltime_days_in_month(from.month, from.year)}, 1);
  // Day 31 comes at least every second month.
  for (int tries = 0; tries < 3 && month.year <= kLastYear; ++tries) {
    if (day <= icaltime_days_in_month(month.month, month.year))
      return Date{month.year, month.month, day};
    month = addDays({month.year, month.month, icaltime_days_in_month(month.month, month.year)}, 1);
  }
  return std::nullopt;
}

// The first day on or after `from` that is month `month`, day `day`.
std::optional<Date> firstYearDay(Date from, int month, int day) {
  int year = from.year;
  if (before({year, month, day}, from)) ++year;
  // February 29 comes at least every eighth year.
  for (int tries = 0; tries < 9 && year <= kLastYear; ++tries, ++year) {
    if (isDate(year, month, day)) return Date{year, month, day};
  }
  return std::nullopt;
}

// The date of a last-alert stamp, when its first 8 columns are digits.
Date stampDate(std::string_view stamp) {
  auto part = [&](int first, int last) {
    auto value = digitsIn(stamp, first, last);
    return value ? static_cast<int>(*value) : kNoValue;
  };
  return {part(1, 4), part(5, 6), part(7, 8)};
}

std::variant<EventOfRecord, std::string> readRecord(std::string_view line) {
  const std::optional<AppointmentFields> record = appointmentFields(line);
  if (!record) return std::string("it is none of the five kinds");
  EventOfRecord event;
  event.audible = record->audible;
  event.note = withoutTrailingBlanks(record->note);
  event.hour = record->hour;
  event.minute = record->minute;
  if (record->kind == AppointmentKind::kOneTime) {
    event.start = {record->year, record->month, record->day};
    if (event.start.year < kFirstYear ||
        !isDate(event.start.year, event.start.month, event.start.day)) {
      return std::string("its date is no day of the calendar");
    }
  } else {
    const Date stamp = stampDate(record->stamp);
    if (!isDate(stamp.year, stamp.month, stamp.day)) {
      return std::string("its last-alert stamp is no time stamp");
    }
    std::optional<Date> start;
    switch (record->kind) {
      case AppointmentKind::kDaily:
        start = stamp;
        event.rule = "FREQ=DAILY";
        break;
      case AppointmentKind::kWeekly: {
        const int weekday = record->weekday;
        if (weekday == kNoValue) return std::string("its weekday is none of MON ... SUN");
        start = addDays(stamp, (weekday - weekdayOf(stamp) + 7) % 7);
        static constexpr const char* kByDay[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
        event.rule = std::string("FREQ=WEEKLY;BYDAY=") + kByDay[weekday];
        break;
      }
      case AppointmentKind::kMonthly: {
        const int day = record->day;
        if (day < 1 || day > 31) return std::string("its day of the month is not 01-31");
        start = firstMonthDay(stamp, day);
        event.alsoEarlyNextMonth = day > 28;
        event.rule = "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(day);
        break;
      }
      case AppointmentKind::kYearly: {
        const int month = record->month;
        const int day = record->day;
        if (!isDate(2000, month, day))
          return std::string("its month and day are no day of the year");
        start = firstYearDay(stamp, month, day);
        event.rule =
            "FREQ=YEARLY;BYMONTH=" + std::to_string(month) + ";BYMONTHDAY=" + std::to_string(day);
        break;
      }
      default:
        break;
    }
    if (!start) return std::string("it falls on no day before the year 10000");
    event.start = *start;
  }
  if (!isTimeOfDay(event.hour, event.minute)) return std::string("its time is no time of day");
  return event;
}

// FNV-1a, 64 bits: a short, stable name for a text.
uint64_t fingerprint(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

icalcomponent* eventComponent(const EventOfRecord& record, const std::string& uid,
                              icaltimetype stamp) {
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  // The start is given as text: libical's own constructor of a date-time value writes a
  // year past 3000 as zeros, and a one-time record goes to 9999.
  const std::string start = digitsOf(record.start.year, 4) + twoDigits(record.start.month) +
                            twoDigits(record.start.day) + "T" + twoDigits(record.hour) +
                            twoDigits(record.minute) + "00";
  icalproperty* startProperty = icalproperty_new(ICAL_DTSTART_PROPERTY);
  icalproperty_set_value(startProperty,
                         icalvalue_new_from_string(ICAL_DATETIME_VALUE, start.c_str()));
  icalcomponent_add_property(event, startProperty);
  // Every event ends, a minute after it starts, so that readers that take an event without
  // an end for one of no time (calcurse) or of an hour (khal) show it at its time; never
  // past the last second that a calendar holds.
  const bool lastMinute = record.start.year == kLastYear && record.start.month == 12 &&
                          record.start.day == 31 && record.hour == 23 && record.minute == 59;
  Date endDate = record.start;
  int endHour = record.hour;
  int endMinute = record.minute + 1;
  if (endMinute == 60) {
    endMinute = 0;
    if (++endHour == 24) {
      endHour = 0;
      endDate = addDays(record.start, 1);
    }
  }
  const std::string end = lastMinute ? std::string("99991231T235959")
                                     : digitsOf(endDate.year, 4) + twoDigits(endDate.month) +
                                           twoDigits(endDate.day) + "T" + twoDigits(endHour) +
                                           twoDigits(endMinute) + "00";
  icalproperty* endProperty = icalproperty_new(ICAL_DTEND_PROPERTY);
  icalproperty_set_value(endProperty, icalvalue_new_from_string(ICAL_DATETIME_VALUE, end.c_str()));
  icalcomponent_add_property(event, endProperty);
  if (!record.rule.empty()) {
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string(record.rule.c_str())));
  }
  const std::string note = withControlGlyphs(record.note);
  icalcomponent_add_property(event, icalproperty_new_summary(note.c_str()));
  // An alarm that shows the note, for every record, so that readers that show only such
  // alarms (khal) mark each; an audible record has a sound as well, which is how an import
  // tells it from a silent one.
  auto addAlarm = [&](icalproperty_action action) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(action));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
    if (action == ICAL_ACTION_DISPLAY)
      icalcomponent_add_property(alarm, icalproperty_new_description(note.c_str()));
    icalcomponent_add_component(event, alarm);
  };
  if (record.audible) addAlarm(ICAL_ACTION_AUDIO);
  addAlarm(ICAL_ACTION_DISPLAY);
  return event;
}

}  // namespace

std::string exportUid(std::string_view record, size_t equals) {
  char uid[32];
  std::snprintf(uid, sizeof uid, "%016llx",
                static_cast<unsigned long long>(fingerprint(recordIdentity(record))));
  std::string name = uid;
  if (equals > 0) name += "-" + std::to_string(equals + 1);
  return name + std::string(kUidDomain);
}

namespace {

// A VCALENDAR with our product's name, as libical makes it.
Component newCalendar() {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  return calendar;
}

icaltimetype stampOfNow(int64_t now) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(now), 0,
                                       icaltimezone_get_utc_timezone());
}

}  // namespace

CalendarExport exportCalendar(const std::vector<std::string>& records, int64_t now) {
  CalendarExport result;
  Component calendar = newCalendar();
  const icaltimetype stamp = stampOfNow(now);
  std::vector<std::string_view> identities;
  for (size_t i = 0; i < records.size(); ++i) {
    auto read = readRecord(records[i]);
    if (auto* why = std::get_if<std::string>(&read)) {
      result.leftOut.push_back({i + 1, *why});
      continue;
    }
    // A record stored twice is two events: the second of them is told apart by its place
    // among its equals.
    const std::string_view identity = recordIdentity(records[i]);
    const auto equals = std::count(identities.begin(), identities.end(), identity);
    identities.push_back(identity);
    const auto& event = std::get<EventOfRecord>(read);
    if (event.alsoEarlyNextMonth) result.saidLess.push_back({i + 1, std::string(kEarlyNextMonth)});
    icalcomponent_add_component(
        calendar.get(),
        eventComponent(event, exportUid(records[i], static_cast<size_t>(equals)), stamp));
    ++result.events;
  }
  result.text = takeText(icalcomponent_as_ical_string_r(calendar.get()));
  return result;
}

std::optional<std::string> eventCalendar(std::string_view record, const std::string& uid,
                                         int64_t now, std::string& why, std::string& saidLess) {
  auto read = readRecord(record);
  if (auto* reason = std::get_if<std::string>(&read)) {
    why = *reason;
    return std::nullopt;
  }
  const auto& event = std::get<EventOfRecord>(read);
  saidLess = event.alsoEarlyNextMonth ? std::string(kEarlyNextMonth) : std::string();
  Component calendar = newCalendar();
  icalcomponent_add_component(calendar.get(), eventComponent(event, uid, stampOfNow(now)));
  return takeText(icalcomponent_as_ical_string_r(calendar.get()));
}

}  // namespace orbloft
