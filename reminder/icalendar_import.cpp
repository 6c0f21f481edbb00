#include "reminder/icalendar_import.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <variant>

#include "common/utf8.h"
#include "reminder/calendar.h"
#include "reminder/first_alert.h"
#include "reminder/icalendar_values.h"
#include "reminder/zone_name.h"

namespace orbloft {

using namespace icalendar;

namespace {

// The longest note of a record of each layout.
inline constexpr size_t kOneTimeNoteWidth = 41;
inline constexpr size_t kPeriodicNoteWidth = 31;
inline constexpr size_t kYearlyNoteWidth = 32;
// How much of a SUMMARY a message shows.
inline constexpr size_t kShownSummary = 60;
inline constexpr int kMinutesADay = 24 * 60;
// An alarm farther from its event than this, in minutes, is no alarm for it.
inline constexpr int64_t kFarthestAlarm = 366LL * kMinutesADay;
// How many occurrences of a series with a count are followed to find its last; a count
// not spent by then is taken as one still to come.
inline constexpr int kMostOccurrencesFollowed = 100000;

// A moment of the local clock: a day number and a minute of that day, counted as one.
using Minutes = int64_t;

Minutes minutesOf(long day, int minuteOfDay) {
  return static_cast<Minutes>(day) * kMinutesADay + minuteOfDay;
}
long dayOf(Minutes moment) {
  return static_cast<long>(moment >= 0 ? moment / kMinutesADay
                                       : -((-moment + kMinutesADay - 1) / kMinutesADay));
}
int minuteOfDayOf(Minutes moment) {
  return static_cast<int>(moment - static_cast<Minutes>(dayOf(moment)) * kMinutesADay);
}

std::string digitsOf(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// The moment as a time stamp YYYYMMDDHHMM.
std::string stampOf(Minutes moment) {
  const CivilDate date = dateOfDayNumber(dayOf(moment));
  const int minute = minuteOfDayOf(moment);
  return digitsOf(date.year, 4) + digitsOf(date.month, 2) + digitsOf(date.day, 2) +
         digitsOf(minute / 60, 2) + digitsOf(minute % 60, 2);
}

// "YYYY/MM/DD HH:MM", for a message.
std::string shownMoment(Minutes moment) {
  const std::string stamp = stampOf(moment);
  return stamp.substr(0, 4) + "/" + stamp.substr(4, 2) + "/" + stamp.substr(6, 2) + " " +
         stamp.substr(8, 2) + ":" + stamp.substr(10, 2);
}

// "HH:MM".
std::string shownTime(int minuteOfDay) {
  return digitsOf(minuteOfDay / 60, 2) + ":" + digitsOf(minuteOfDay % 60, 2);
}

std::optional<Minutes> momentOfStamp(std::string_view stamp) {
  auto value = digitsIn(stamp, 1, 12);
  if (!value) return std::nullopt;
  const int64_t v = *value;
  return minutesOf(dayNumber(static_cast<long>(v / 100000000), static_cast<int>(v / 1000000 % 100),
                             static_cast<int>(v / 10000 % 100)),
                   static_cast<int>(v / 100 % 100) * 60 + static_cast<int>(v % 100));
}

// ---- Texts ----

// The note of a record: the text as it is, every character kept, but "?" for control
// characters (which would end or break the record's line) and bytes that are no UTF-8, cut
// to `width` characters. `cut` says whether characters were left over past it.
std::string noteFrom(std::string_view text, size_t width, bool& cut) {
  std::string note;
  for (size_t taken = 0; !text.empty() && taken < width; ++taken) {
    Utf8Step step = readUtf8(text);
    const bool control = step.kind != Utf8Step::kCharacter || step.point < 32 ||
                         (step.point >= 127 && step.point < 160);
    if (control) {
      note += '?';
    } else {
      appendUtf8(note, step.point);
    }
    text.remove_prefix(std::min(std::max<size_t>(step.length, 1), text.size()));
  }
  cut = !text.empty();
  return note;
}

size_t noteWidth(AppointmentKind kind) {
  switch (kind) {
    case AppointmentKind::kOneTime:
      return kOneTimeNoteWidth;
    case AppointmentKind::kYearly:
      return kYearlyNoteWidth;
    default:
      return kPeriodicNoteWidth;
  }
}

// ---- What libical read ----

// The first X-LIC-ERROR that libical left among the event's own properties, where it
// took away a property it could not read. One in an alarm is passed over: an alarm whose
// trigger cannot be read rings at the start (calcurse writes its alarms' triggers as
// "-P300S", which libical does not read, and its alarm is its own warning time, not the
// event's).
const char* parseError(icalcomponent* event) {
  icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
  if (error == nullptr) return nullptr;
  const char* text = icalproperty_get_xlicerror(error);
  return text != nullptr ? text : "";
}

// The values of a BY list of a rule, up to its end mark.
std::vector<short> byList(const short* list, size_t size) {
  std::vector<short> values;
  for (size_t i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
    values.push_back(list[i]);
  return values;
}

// The zone of a start, or nothing for a floating one; `unknown` names a zone that is
// neither in the calendar nor in the system's.
icaltimezone* zoneOf(icalproperty* property, const icaltimetype& time, icalcomponent* calendar,
                     std::string& unknown) {
  if (icaltime_is_utc(time)) return icaltimezone_get_utc_timezone();
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  if (tzid == nullptr) return nullptr;
  const char* name = icalparameter_get_tzid(tzid);
  if (name == nullptr) name = "";
  icaltimezone* zone = icalcomponent_get_timezone(calendar, name);
  if (zone == nullptr && namesZoneFile(name, icaltzutil_get_zone_directory())) {
    zone = icaltimezone_get_builtin_timezone(name);
  }
  if (zone == nullptr) unknown = name;
  return zone;
}

// The moment of the local clock at which a time of the calendar falls: a time in a zone
// (or in UTC) as the local clock shows that moment, a floating one as it stands.
std::optional<Minutes> localMoment(const icaltimetype& time, icaltimezone* zone) {
  if (zone == nullptr) {
    return minutesOf(dayNumber(time.year, time.month, time.day), time.hour * 60 + time.minute);
  }
  const time_t moment = icaltime_as_timet_with_zone(time, zone);
  struct tm fields {};
  if (localtime_r(&moment, &fields) == nullptr) return std::nullopt;
  return minutesOf(dayNumber(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday),
                   fields.tm_hour * 60 + fields.tm_min);
}

// The moment of a time of the calendar: in its zone, or, floating, on the local clock.
int64_t secondsOf(const icaltimetype& time, icaltimezone* zone) {
  if (zone != nullptr) return static_cast<int64_t>(icaltime_as_timet_with_zone(time, zone));
  struct tm fields {};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  fields.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&fields));
}

// What an event's alarms say: whether one plays a sound, and when the earliest rings, in
// minutes from the start (negative before it).
struct Alarms {
  bool audible = false;
  int64_t offset = 0;
};

// Whole minutes, taken towards the earlier minute, so that the alert is never late.
int64_t minutesFloor(int64_t seconds) {
  return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

Alarms alarmsOf(icalcomponent* event, const icaltimetype& start, icaltimezone* zone) {
  Alarms alarms;
  bool anyTrigger = false;
  // The length of the event, for an alarm set from its end.
  int64_t length = 0;
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    const icaltimetype until = icalproperty_get_dtend(end);
    if (!icaltime_is_null_time(until)) {
      length = secondsOf(until, zone) - secondsOf(start, zone);
    }
  } else if (icalproperty* duration =
                 icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    length = icaldurationtype_as_int(icalproperty_get_duration(duration));
  }
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
       alarm != nullptr; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    if (action != nullptr && icalproperty_get_action(action) == ICAL_ACTION_AUDIO) {
      alarms.audible = true;
    }
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    int64_t offset = 0;
    if (trigger != nullptr) {
      const icaltriggertype when = icalproperty_get_trigger(trigger);
      if (!icaltime_is_null_time(when.time)) {
        icaltimezone* utc = icaltimezone_get_utc_timezone();
        offset =
            secondsOf(when.time, icaltime_is_utc(when.time) ? utc : zone) - secondsOf(start, zone);
      } else {
        offset = icaldurationtype_as_int(when.duration);
        icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
        if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) {
          offset += length;
        }
      }
    }
    const int64_t minutes = minutesFloor(offset);
    if (!anyTrigger || minutes < alarms.offset) alarms.offset = minutes;
    anyTrigger = true;
  }
  return alarms;
}

// ---- Rules ----

// The shape of a rule that records can hold: the kind, and the weekdays (weekly) or days
// of the month (monthly) it repeats on, a record each.
struct RuleShape {
  AppointmentKind kind = AppointmentKind::kOneTime;
  std::vector<int> days;
  bool ends = false;  // COUNT or UNTIL
};

// Why the rule is none that records hold, or its shape.
std::variant<RuleShape, std::string> shapeOf(const icalrecurrencetype& rule,
                                             const icaltimetype& start) {
  const std::string text =
      "its rule " +
      takeText(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule)));
  if (rule.interval != 1) return text + " repeats at an interval other than 1";
  if (rule.rscale != nullptr) return text + " is of another calendar (RSCALE)";
  if (!byList(rule.by_second, ICAL_BY_SECOND_SIZE).empty() ||
      !byList(rule.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
      !byList(rule.by_hour, ICAL_BY_HOUR_SIZE).empty() ||
      !byList(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() ||
      !byList(rule.by_week_no, ICAL_BY_WEEKNO_SIZE).empty() ||
      !byList(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty()) {
    return text + " picks times or days that a record cannot hold";
  }
  RuleShape shape;
  shape.ends = rule.count != 0 || !icaltime_is_null_time(rule.until);
  const auto days = byList(rule.by_day, ICAL_BY_DAY_SIZE);
  const auto monthDays = byList(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const auto months = byList(rule.by_month, ICAL_BY_MONTH_SIZE);
  switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (!days.empty() || !monthDays.empty() || !months.empty()) {
        return text + " repeats on some days only";
      }
      shape.kind = AppointmentKind::kDaily;
      return shape;
    case ICAL_WEEKLY_RECURRENCE:
      if (!monthDays.empty() || !months.empty()) return text + " repeats on some days only";
      shape.kind = AppointmentKind::kWeekly;
      for (short day : days) {
        if (icalrecurrencetype_day_position(day) != 0) {
          return text + " repeats on a weekday of the month";
        }
        const int weekday = static_cast<int>(icalrecurrencetype_day_day_of_week(day)) - 1;
        if (std::find(shape.days.begin(), shape.days.end(), weekday) == shape.days.end())
          shape.days.push_back(weekday);
      }
      if (shape.days.empty()) shape.days.push_back(icaltime_day_of_week(start) - 1);
      return shape;
    case ICAL_MONTHLY_RECURRENCE:
      if (!days.empty()) return text + " repeats on a weekday of the month";
      if (!months.empty()) return text + " repeats in some months only";
      shape.kind = AppointmentKind::kMonthly;
      for (short day : monthDays) {
        if (day < 1) return text + " counts its days from the end of the month";
        if (std::find(shape.days.begin(), shape.days.end(), day) == shape.days.end())
          shape.days.push_back(day);
      }
      if (shape.days.empty()) shape.days.push_back(start.day);
      return shape;
    case ICAL_YEARLY_RECURRENCE:
      if (!days.empty()) return text + " repeats on a weekday of the year";
      if (monthDays.size() > 1 || months.size() > 1) return text + " repeats on several days";
      if ((monthDays.size() == 1 && monthDays[0] != start.day) ||
          (months.size() == 1 && (icalrecurrencetype_month_is_leap(months[0]) ||
                                  icalrecurrencetype_month_month(months[0]) != start.month))) {
        return text + " does not fall on the day of its start";
      }
      shape.kind = AppointmentKind::kYearly;
      return shape;
    default:
      return text + " repeats more often than daily";
  }
}

// Why a series with an end is over at `now`: its end date has gone by, or its last
// occurrence (by its count) has; nothing when one is still to come or cannot be told.
std::optional<std::string> seriesOver(const icalrecurrencetype& rule, const icaltimetype& start,
                                      icaltimezone* zone, Minutes now) {
  if (!icaltime_is_null_time(rule.until)) {
    auto until = localMoment(rule.until,
                             icaltime_is_utc(rule.until) ? icaltimezone_get_utc_timezone() : zone);
    if (!until || *until >= now) return std::nullopt;
    return "it is in the past: it ended " + shownMoment(*until);
  }
  icalrecur_iterator* occurrences = icalrecur_iterator_new(rule, start);
  if (occurrences == nullptr) return std::nullopt;
  std::optional<Minutes> last;
  bool ended = false;
  for (int i = 0; i < kMostOccurrencesFollowed; ++i) {
    const icaltimetype next = icalrecur_iterator_next(occurrences);
    if (icaltime_is_null_time(next)) {
      ended = true;
      break;
    }
    auto moment = localMoment(next, zone);
    if (!moment) continue;
    if (*moment >= now) break;
    last = moment;
  }
  icalrecur_iterator_free(occurrences);
  if (!ended || !last) return std::nullopt;
  return "it is in the past: its last occurrence was " + shownMoment(*last);
}

// The first occurrence on or after day `from` of a record of this kind repeating on `day`
// (the weekday, the day of the month) of a series that starts at `start`.
std::optional<long> firstOccurrenceDay(AppointmentKind kind, int day, const CivilDate& start,
                                       long from) {
  const long startDay = dayNumber(start.year, start.month, start.day);
  from = std::max(from, startDay);
  switch (kind) {
    case AppointmentKind::kDaily:
      return from;
    case AppointmentKind::kWeekly:
      return from + (day - weekdayOf(from) + 7) % 7;
    case AppointmentKind::kMonthly: {
      CivilDate date = dateOfDayNumber(from);
      // Day 31 comes at least every second month.
      for (int tries = 0; tries < 4 && date.year <= kLastYear; ++tries) {
        if (day <= daysInMonth(date.year, date.month) &&
            dayNumber(date.year, date.month, day) >= from) {
          return dayNumber(date.year, date.month, day);
        }
        date = date.month == 12 ? CivilDate{date.year + 1, 1, 1}
                                : CivilDate{date.year, date.month + 1, 1};
      }
      return std::nullopt;
    }
    case AppointmentKind::kYearly: {
      long year = dateOfDayNumber(from).year;
      // February 29 comes at least every eighth year.
      for (int tries = 0; tries < 10 && year <= kLastYear; ++tries, ++year) {
        if (start.day <= daysInMonth(year, start.month) &&
            dayNumber(year, start.month, start.day) >= from) {
          return dayNumber(year, start.month, start.day);
        }
      }
      return std::nullopt;
    }
    default:
      return from;
  }
}

// ---- Events to appointments ----

// What every record of an event shares.
struct EventTimes {
  Minutes start = 0;  // as the local clock shows it
  Alarms alarms;
  std::string summary;  // UTF-8
};

// The appointment of kind `kind` on `day` (weekday or day of the month; unused for the
// others) for an event: its fields from the moment its first alarm rings.
std::variant<AppointmentFields, std::string> appointmentFor(AppointmentKind kind, int day,
                                                            const EventTimes& event,
                                                            const ImportRules& rules, Minutes now,
                                                            std::vector<std::string>& cuts) {
  AppointmentFields appointment;
  appointment.kind = kind;
  const int startMinute = minuteOfDayOf(event.start);
  const CivilDate startDate = dateOfDayNumber(dayOf(event.start));
  // The first occurrence: for a series that has begun, the next one from now.
  Minutes occurrence = event.start;
  bool begins = true;  // the series begins after now: it is stamped to wait for it
  if (kind != AppointmentKind::kOneTime) {
    auto first = firstOccurrenceDay(kind, day, startDate, dayOf(event.start));
    if (!first) return std::string("it falls on no day before the year 10000");
    occurrence = minutesOf(*first, startMinute);
    if (occurrence + event.alarms.offset <= now) {
      begins = false;
      auto next = firstOccurrenceDay(kind, day, startDate, dayOf(now) - 1);
      while (next && minutesOf(*next, startMinute) + event.alarms.offset < now) {
        next = firstOccurrenceDay(kind, day, startDate, *next + 1);
      }
      if (!next) return std::string("it falls on no day before the year 10000");
      occurrence = minutesOf(*next, startMinute);
    }
  }
  const Minutes alert = occurrence + event.alarms.offset;
  const CivilDate alertDate = dateOfDayNumber(dayOf(alert));
  const CivilDate occurrenceDate = dateOfDayNumber(dayOf(occurrence));
  if (alertDate.year > kLastYear) return std::string("it falls on no day before the year 10000");
  bool shifted = event.alarms.offset != 0;
  Minutes held = alert;
  if (kind == AppointmentKind::kMonthly &&
      (alertDate.month != occurrenceDate.month || alertDate.year != occurrenceDate.year)) {
    // A day of one month before the day of the next is no day of every month.
    held = occurrence;
    shifted = false;
    cuts.push_back("its alarm rings in the month before; the alert comes at its start");
  }
  const CivilDate heldDate = dateOfDayNumber(dayOf(held));
  const int heldMinute = minuteOfDayOf(held);
  appointment.hour = heldMinute / 60;
  appointment.minute = heldMinute % 60;
  switch (kind) {
    case AppointmentKind::kOneTime:
      appointment.year = static_cast<int>(heldDate.year);
      appointment.month = heldDate.month;
      appointment.day = heldDate.day;
      if (heldDate.year < kFirstYear) {
        return "its year " + std::to_string(heldDate.year) + " is not within " +
               std::to_string(kFirstYear) + "-" + std::to_string(kLastYear);
      }
      break;
    case AppointmentKind::kWeekly:
      appointment.weekday = weekdayOf(dayOf(held));
      break;
    case AppointmentKind::kMonthly:
      appointment.day = heldDate.day;
      break;
    case AppointmentKind::kYearly:
      appointment.month = heldDate.month;
      appointment.day = heldDate.day;
      break;
    default:
      break;
  }
  appointment.audible = event.alarms.audible;
  const size_t width = noteWidth(kind);
  bool cut = false;
  appointment.note = noteFrom(event.summary, width, cut);
  if (appointment.note.empty()) return std::string("it has no summary to be its note");
  if (cut) cuts.push_back("its note is cut to " + std::to_string(width) + " characters");
  const std::string beginsAt = " (starts " + shownTime(startMinute) + ")";
  if (shifted && characterCount(appointment.note) + beginsAt.size() <= width) {
    appointment.note += beginsAt;
  }
  if (kind != AppointmentKind::kOneTime) {
    appointment.stamp =
        begins ? stampForFirstAlert(appointment, rules.now, stampOf(alert)) : rules.now;
  }
  return appointment;
}

// An event as its appointments, or why none holds it.
void takeEvent(icalcomponent* event, icalcomponent* calendar, const ImportRules& rules, Minutes now,
               CalendarEvent& taken) {
  auto leaveOut = [&](std::string why) { taken.leftOut = std::move(why); };
  if (const char* error = parseError(event)) {
    return leaveOut(std::string("it cannot be read whole: ") + error);
  }
  if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
    taken.cancelled = true;
    return leaveOut("it is cancelled");
  }
  if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
    taken.changesOneOccurrence = true;
    return leaveOut("it changes one occurrence of a repeating event (RECURRENCE-ID)");
  }
  if (icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY) != nullptr) {
    return leaveOut("it leaves out some of its occurrences (EXDATE)");
  }
  if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr) {
    return leaveOut("it has dates of its own beside its rule (RDATE)");
  }
  if (icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) > 1) {
    return leaveOut("it has a second RRULE");
  }
  if (icalcomponent_count_properties(event, ICAL_DTSTART_PROPERTY) != 1) {
    return leaveOut("it has no one start (DTSTART)");
  }
  icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  const icaltimetype start = icalproperty_get_dtstart(startProperty);
  // Its fields are checked here: libical's own check takes no year past 3000, and a
  // one-time record goes to 9999.
  if (icaltime_is_null_time(start) || !isDate(start.year, start.month, start.day) ||
      !isTimeOfDay(start.hour, start.minute)) {
    return leaveOut("its start is no date and time");
  }
  EventTimes times;
  icaltimezone* zone = nullptr;
  if (icaltime_is_date(start)) {
    if (!rules.allDayAt) {
      return leaveOut(
          "it lasts all day: it has no time of day (orbloft import --all-day-at HH:MM takes "
          "such events at that time)");
    }
    times.start = minutesOf(dayNumber(start.year, start.month, start.day), *rules.allDayAt);
  } else {
    std::string unknown;
    zone = zoneOf(startProperty, start, calendar, unknown);
    if (!unknown.empty()) return leaveOut("its time zone " + unknown + " is unknown");
    auto local = localMoment(start, zone);
    if (!local) return leaveOut("its start is no date and time");
    times.start = *local;
  }
  const CivilDate localDate = dateOfDayNumber(dayOf(times.start));
  if (!isDate(static_cast<int>(localDate.year), localDate.month, localDate.day)) {
    return leaveOut("its start is no date and time");
  }
  RuleShape shape;
  if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
    auto read = shapeOf(recurrence, start);
    if (auto* why = std::get_if<std::string>(&read)) return leaveOut(*why);
    shape = std::get<RuleShape>(read);
    if (shape.ends) {
      if (auto over = seriesOver(recurrence, start, zone, now)) return leaveOut(*over);
      const std::string text =
          "its rule " +
          takeText(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&recurrence)));
      return leaveOut(recurrence.count != 0 ? text + " ends after a number of times (COUNT)"
                                            : text + " ends on a date (UNTIL)");
    }
  } else if (times.start < now) {
    return leaveOut("it is in the past: it began " + shownMoment(times.start));
  }
  times.alarms = alarmsOf(event, start, zone);
  // An all-day event is alerted at the time the user chose for such events: its alarms,
  // set from its midnight, say nothing of that time.
  if (icaltime_is_date(start)) times.alarms.offset = 0;
  if (times.alarms.offset > kFarthestAlarm || times.alarms.offset < -kFarthestAlarm) {
    times.alarms.offset = 0;
    taken.cuts.push_back(
        "its alarm rings more than a year from its start; the alert comes at "
        "its start");
  }
  const char* summary = icalcomponent_get_summary(event);
  times.summary = summary != nullptr ? summary : "";
  // The weekdays and days of a rule are those of the start's own zone: where the local
  // clock is a day ahead or behind at the start, so are they.
  const long dayShift = icaltime_is_date(start)
                            ? 0
                            : dayOf(times.start) - dayNumber(start.year, start.month, start.day);
  if (dayShift != 0 && shape.kind == AppointmentKind::kWeekly) {
    for (int& weekday : shape.days) weekday = static_cast<int>(((weekday + dayShift) % 7 + 7) % 7);
  }
  if (dayShift != 0 && shape.kind == AppointmentKind::kMonthly) {
    for (int& day : shape.days) {
      day += static_cast<int>(dayShift);
      if (day < 1 || day > 28) {
        return leaveOut("its day of the month falls on a day of another month here");
      }
    }
  }
  if (shape.kind == AppointmentKind::kOneTime) shape.days = {0};
  if (shape.kind == AppointmentKind::kDaily || shape.kind == AppointmentKind::kYearly) {
    shape.days = {0};
  }
  for (int day : shape.days) {
    auto appointment = appointmentFor(shape.kind, day, times, rules, now, taken.cuts);
    if (auto* why = std::get_if<std::string>(&appointment)) {
      taken.appointments.clear();
      return leaveOut(*why);
    }
    taken.appointments.push_back(std::move(std::get<AppointmentFields>(appointment)));
  }
}

// What a component that is no event is called in a message.
std::string componentName(const std::string& kind) {
  if (kind == "VTODO") return "a to-do (VTODO)";
  if (kind == "VJOURNAL") return "a journal entry (VJOURNAL)";
  if (kind == "VFREEBUSY") return "a free/busy time (VFREEBUSY)";
  return "a component " + kind;
}

CalendarEvent eventOf(const CalendarComponent& component, const ImportRules& rules, Minutes now) {
  CalendarEvent taken;
  taken.component = component.kind;
  Component calendar(icalparser_parse_string(component.calendar.c_str()));
  icalcomponent* inner = nullptr;
  if (calendar) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
      if (icalcomponent_isa(c) != ICAL_VTIMEZONE_COMPONENT) {
        inner = c;
        break;
      }
    }
  }
  if (inner != nullptr) {
    const char* summary = icalcomponent_get_summary(inner);
    taken.summary = shownSummary(summary != nullptr ? summary : "");
    if (summary == nullptr) taken.summary = "(no summary)";
    const char* uid = icalcomponent_get_uid(inner);
    if (uid != nullptr) taken.uid = uid;
  } else {
    taken.summary = "(no summary)";
  }
  if (component.kind != "VEVENT") {
    taken.leftOut = "it is " + componentName(component.kind) + ", not an event";
    return taken;
  }
  if (inner == nullptr || icalcomponent_isa(inner) != ICAL_VEVENT_COMPONENT) {
    taken.leftOut = "it cannot be read as iCalendar";
    return taken;
  }
  takeEvent(inner, calendar.get(), rules, now, taken);
  return taken;
}

}  // namespace

std::string shownSummary(std::string_view summary) {
  std::string shown;
  std::string_view rest(summary);
  size_t characters = 0;
  while (!rest.empty()) {
    if (++characters > kShownSummary) {
      shown += "...";
      break;
    }
    Utf8Step step = readUtf8(rest);
    const size_t length = std::max<size_t>(step.length, 1);
    const bool control = step.kind != Utf8Step::kCharacter || step.point < 32 ||
                         (step.point >= 127 && step.point < 160);
    if (control) {
      shown += '?';
    } else {
      shown.append(rest.substr(0, length));
    }
    rest.remove_prefix(std::min(length, rest.size()));
  }
  return shown;
}

std::optional<std::string> readCalendar(CalendarLines& lines, const ImportRules& rules,
                                        const std::function<void(CalendarEvent)>& each) {
  const Minutes now = momentOfStamp(rules.now).value_or(0);
  return readComponents(
      lines, [&](const CalendarComponent& component) { each(eventOf(component, rules, now)); });
}

CalendarImport importCalendar(std::string_view text, const ImportRules& rules) {
  CalendarImport result;
  CalendarText lines(text);
  if (auto why = readCalendar(
          lines, rules, [&](CalendarEvent event) { result.events.push_back(std::move(event)); })) {
    result.refused = *why;
  }
  return result;
}

std::vector<AppointmentFields> CalendarImport::appointments() const {
  std::vector<AppointmentFields> all;
  for (const auto& event : events) {
    all.insert(all.end(), event.appointments.begin(), event.appointments.end());
  }
  return all;
}

}  // namespace orbloft
