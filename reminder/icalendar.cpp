/*
 * Turns appointment records into iCalendar text and iCalendar events back into records, with
 * libical reading and writing the calendar form. On the way out a record becomes an EventOfRecord
 * and then a VEVENT, whose UID comes from the record's identity. On the way in the raw text must
 * pass refusal() before libical parses it, and recordOf() then takes only events that one record
 * can hold whole. A record or event that does not fit is reported with its reason and the others
 * still go through.
 */
#include "reminder/icalendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <tuple>
#include <variant>

#include "common/cp437.h"
#include "common/utf8.h"
#include "reminder/appointment_record.h"

namespace orbloft {

namespace {

inline constexpr const char* kProductId = "-//ORB*LOFT//orbloft appointments//EN";
inline constexpr std::string_view kUidDomain = "@orbloft";
// The first and last years that a one-time record holds.
inline constexpr int kFirstYear = 1987;
inline constexpr int kLastYear = 9999;
// The longest note of a record of each layout.
inline constexpr size_t kOneTimeNoteWidth = 41;
inline constexpr size_t kPeriodicNoteWidth = 31;
inline constexpr size_t kYearlyNoteWidth = 32;
// How much of a SUMMARY a message shows.
inline constexpr size_t kShownSummary = 60;

// Freeing a component also frees the properties and components added to it, so only the root of a
// tree may be held by a Component.
struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A text that libical made, freed with its allocator.
std::string takeText(char* text) {
  // A null text gives an empty string; any other is copied before its buffer is freed.
  if (text == nullptr) return {};
  std::string taken(text);
  icalmemory_free_buffer(text);
  return taken;
}

// ---- Dates ----

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

bool isDate(int year, int month, int day) {
  // The month is tested before the day because the length of the month is asked for with it.
  return year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= icaltime_days_in_month(month, year);
}

// 0 Sunday ... 6 Saturday.
int weekdayOf(const Date& date) {
  icaltimetype t = icaltime_null_date();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  // libical counts weekdays from 1 for Sunday, while the weekday tables here start at 0.
  return icaltime_day_of_week(t) - 1;
}

Date addDays(const Date& date, int days) {
  icaltimetype t = icaltime_null_date();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  // The adjustment carries over month and year ends: 31 December 1999 plus 1 day gives 1 January
  // 2000.
  icaltime_adjust(&t, days, 0, 0, 0);
  return {t.year, t.month, t.day};
}

bool before(const Date& a, const Date& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// ---- Records to events ----

// The text without the blanks at its end. A note's trailing blanks do not go out: readers
// of iCalendar (libical among them) drop the blanks at the end of a value.
std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A number of `width` digits with leading zeros (the fields of a record are in range).
std::string digitsOf(int value, size_t width) {
  std::string text = std::to_string(value);
  // A number wider than `width` is returned whole, not cut, so callers must keep to the range of
  // the field.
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
  std::string_view note;
};

int digits(std::string_view record, int first, int last) {
  auto value = digitsIn(record, first, last);
  // A field that is missing or not all digits becomes -1, which isDate() and isTimeOfDay() both
  // reject. Callers can therefore read all the fields first and test them together.
  return value ? static_cast<int>(*value) : -1;
}

bool isTimeOfDay(int hour, int minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// The first day on or after `from` that is day `day` of its month.
std::optional<Date> firstMonthDay(Date from, int day) {
  // The search goes month by month from the first of a month, since a month may lack the day. From
  // 31 January 1987 with day 30, it moves on to 1 February, finds no 30th there, and returns 30
  // March.
  Date month{from.year, from.month, 1};
  if (from.day > day)
    month = addDays({from.year, from.month, icaltime_days_in_month(from.month, from.year)}, 1);
  // Day 31 comes at least every second month.
  for (int tries = 0; tries < 3 && month.year <= kLastYear; ++tries) {
    if (day <= icaltime_days_in_month(month.month, month.year))
      return Date{month.year, month.month, day};
    // One day past the last of the month is the first of the next, and after December the year
    // moves on too.
    month = addDays({month.year, month.month, icaltime_days_in_month(month.month, month.year)}, 1);
  }
  return std::nullopt;
}

// The first day on or after `from` that is month `month`, day `day`.
std::optional<Date> firstYearDay(Date from, int month, int day) {
  int year = from.year;
  // A date already past in the first year starts the search a year later. From 1 March 1987, 29
  // February is past, so 1988 is tried and, being a leap year, gives the answer.
  if (before({year, month, day}, from)) ++year;
  // February 29 comes at least every eighth year.
  for (int tries = 0; tries < 9 && year <= kLastYear; ++tries, ++year) {
    if (isDate(year, month, day)) return Date{year, month, day};
  }
  return std::nullopt;
}

// Gives the event or the reason why there is none. A one-time record names its own start; a
// periodic one names no date to start from, so its first day on or after the last-alert stamp
// becomes the start.
std::variant<EventOfRecord, std::string> readRecord(std::string_view record) {
  const AppointmentKind kind = kindOf(record);
  if (kind == AppointmentKind::kUnknown) return std::string("it is none of the five kinds");
  EventOfRecord event;
  event.audible = isAudible(record);
  event.note = withoutTrailingBlanks(noteOf(record));
  if (kind == AppointmentKind::kOneTime) {
    using namespace one_time;
    event.start = {digits(record, kYear, kYear + 3), digits(record, kMonth, kMonth + 1),
                   digits(record, kDay, kDay + 1)};
    // An unreadable year is -1 and fails the first comparison, so it needs no test of its own.
    if (event.start.year < kFirstYear ||
        !isDate(event.start.year, event.start.month, event.start.day)) {
      return std::string("its date is no day of the calendar");
    }
    event.hour = digits(record, kHour, kHour + 1);
    event.minute = digits(record, kMinute, kMinute + 1);
  } else {
    using namespace periodic;
    const Date stamp{digits(record, 1, 4), digits(record, 5, 6), digits(record, 7, 8)};
    // The repeating event is counted from this date, so a stamp that is no date leaves nothing to
    // start from. The due tests are more lenient and take such a stamp as long ago. The stamp's
    // time of day is not looked at.
    if (!isDate(stamp.year, stamp.month, stamp.day)) {
      return std::string("its last-alert stamp is no time stamp");
    }
    event.hour = digits(record, kHour, kHour + 1);
    event.minute = digits(record, kMinute, kMinute + 1);
    std::optional<Date> start;
    switch (kind) {
      case AppointmentKind::kDaily:
        start = stamp;
        event.rule = "FREQ=DAILY";
        break;
      case AppointmentKind::kWeekly: {
        // A record that ends before the weekday column yields fewer than three letters, which
        // weekdayIndex() refuses.
        auto weekday = weekdayIndex(columnsFrom(record, kWeekday).substr(0, 3));
        if (!weekday) return std::string("its weekday is none of MON ... SUN");
        // Adding 7 keeps the difference from going below 0. With a stamp on Thursday (4) and a
        // record for MON (1), (1 - 4 + 7) % 7 is 4 days ahead, a Monday; the same weekday gives 0,
        // the day of the stamp itself.
        start = addDays(stamp, (*weekday - weekdayOf(stamp) + 7) % 7);
        static constexpr const char* kByDay[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
        event.rule = std::string("FREQ=WEEKLY;BYDAY=") + kByDay[*weekday];
        break;
      }
      case AppointmentKind::kMonthly: {
        const int day = digits(record, kDayOfMonth, kDayOfMonth + 1);
        if (day < 1 || day > 31) return std::string("its day of the month is not 01-31");
        start = firstMonthDay(stamp, day);
        event.rule = "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(day);
        break;
      }
      case AppointmentKind::kYearly: {
        const int month = digits(record, kMonth, kMonth + 1);
        const int day = digits(record, kDayOfMonth, kDayOfMonth + 1);
        // The year 2000 stands in as a leap year, so 29 February passes as a day of the year.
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
    // The monthly and yearly searches come back empty when they would run past the last year.
    if (!start) return std::string("it falls on no day before the year 10000");
    event.start = *start;
  }
  // Both layouts meet here, so this one test covers the time of one-time and periodic records
  // alike.
  if (!isTimeOfDay(event.hour, event.minute)) return std::string("its time is no time of day");
  return event;
}

// FNV-1a, 64 bits: a short, stable name for a text.
uint64_t fingerprint(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    // The cast matters for bytes above 127: where char is signed they would widen to a negative
    // number and flip the upper bits of the hash as well.
    hash ^= static_cast<uint8_t>(c);
    // The product wraps at 64 bits, which is defined for unsigned numbers and is part of the
    // method.
    hash *= 1099511628211ull;
  }
  return hash;
}

// The event returned belongs to the caller until it is added to a calendar, which then frees it
// along with its own parts.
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
  // The text has neither a zone nor a "Z", so the start is a local time wherever it is read, as it
  // is in the record.
  icalproperty_set_value(startProperty,
                         icalvalue_new_from_string(ICAL_DATETIME_VALUE, start.c_str()));
  icalcomponent_add_property(event, startProperty);
  if (!record.rule.empty()) {
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string(record.rule.c_str())));
  }
  const std::string note = cp437ToUtf8(record.note);
  icalcomponent_add_property(event, icalproperty_new_summary(note.c_str()));
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  // The audible flag travels as the alarm's action, which hasAudioAlarm() reads back on import. A
  // display alarm must also carry a description, so the note is repeated for it below.
  icalcomponent_add_property(
      alarm, icalproperty_new_action(record.audible ? ICAL_ACTION_AUDIO : ICAL_ACTION_DISPLAY));
  // A trigger of zero seconds goes off at the start of the event, not ahead of it.
  icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(0)));
  if (!record.audible)
    icalcomponent_add_property(alarm, icalproperty_new_description(note.c_str()));
  icalcomponent_add_component(event, alarm);
  return event;
}

// ---- Events to records ----

// Whether the line, without its line end and trailing blanks, is `word` in any case.
bool lineIs(std::string_view line, std::string_view word) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  // Only the line's letters are raised to capitals, so `word` must be given in capitals. The sizes
  // are compared first because std::equal takes its length from the line alone.
  return line.size() == word.size() &&
         std::equal(line.begin(), line.end(), word.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
}

// Why the text is no calendar that an import reads, or nothing.
std::optional<std::string> refusal(std::string_view text) {
  if (text.size() > kLargestCalendar) return "it is larger than 4 MB";
  // The parser is given a C string and would stop at a NUL, silently losing every event behind it.
  if (text.find('\0') != std::string_view::npos) return "it is no text: it holds a NUL byte";
  size_t events = 0;
  size_t number = 0;
  std::string_view first, last;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    // The last line may lack a line end; `at` then moves past the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (line.size() > kLongestCalendarLine) {
      return "its line " + std::to_string(number) + " is longer than " +
             std::to_string(kLongestCalendarLine) + " bytes";
    }
    if (lineIs(line, "")) continue;
    // Blank lines were passed over above, so blank space around the calendar does not hide its
    // first and last lines.
    if (first.empty()) first = line;
    last = line;
    // Events are counted in the raw text, so a file with too many is turned away before libical
    // builds anything from it.
    if (lineIs(line, "BEGIN:VEVENT") && ++events > kMostCalendarEvents) {
      return "it holds more than " + std::to_string(kMostCalendarEvents) + " events";
    }
  }
  // A byte order mark may stand before the first line.
  if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
  // An empty or wholly blank text leaves `first` empty and is refused here.
  if (!lineIs(first, "BEGIN:VCALENDAR")) {
    return std::string("it is no iCalendar file: it does not begin with BEGIN:VCALENDAR");
  }
  // A file without its end is refused whole, rather than importing the events that came before the
  // break.
  if (!lineIs(last, "END:VCALENDAR")) {
    return std::string("it is cut short: it does not end with END:VCALENDAR");
  }
  return std::nullopt;
}

// The SUMMARY as a message shows it: control characters as "?", at most 60 characters.
std::string shownSummary(const char* summary) {
  if (summary == nullptr) return "(no summary)";
  std::string shown;
  std::string_view rest(summary);
  size_t characters = 0;
  while (!rest.empty()) {
    // Characters are counted, not bytes. A summary of 60 is shown whole; at the 61st the loop adds
    // the dots and stops.
    if (++characters > kShownSummary) {
      shown += "...";
      break;
    }
    Utf8Step step = readUtf8(rest);
    // A step of at least one byte makes the loop end even if the reader reports a length of 0.
    const size_t length = std::max<size_t>(step.length, 1);
    // Bytes that form no character are treated like control characters, as are code points 127 to
    // 159.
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

// The note of a record: the UTF-8 text in CP437, "?" for what the code page lacks and for
// control characters (which would end or break the record's line), cut to `width`.
std::string noteFrom(std::string_view text, size_t width) {
  std::string note;
  // Each character becomes exactly one byte, so `width` counts the columns of the record, not the
  // bytes of the UTF-8 text.
  while (!text.empty() && note.size() < width) {
    Utf8Step step = readUtf8(text);
    const size_t length = std::max<size_t>(step.length, 1);
    std::optional<uint8_t> byte;
    if (step.kind == Utf8Step::kCharacter) byte = unicodeToCp437(step.point);
    // A byte below 32 is replaced even when the code page has a match for the character, because
    // in the record it would act as a control character.
    note += byte && *byte >= 32 && *byte != 127 ? static_cast<char>(*byte) : '?';
    text.remove_prefix(std::min(length, text.size()));
  }
  return note;
}

// The first X-LIC-ERROR that libical left among the event's own properties, where it
// took away a property it could not read. One in an alarm is passed over: of an alarm only
// its action counts, and one that cannot be read is no sound (calcurse writes its alarms'
// triggers as "-P300S", which libical does not read).
const char* parseError(icalcomponent* event) {
  icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
  if (error == nullptr) return nullptr;
  const char* text = icalproperty_get_xlicerror(error);
  // A null result means no error, so an error without text must come back as an empty string to be
  // noticed by recordOf().
  return text != nullptr ? text : "";
}

bool hasAudioAlarm(icalcomponent* event) {
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
       alarm != nullptr; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    // One audio alarm is enough, whatever the others are; an event without alarms becomes a silent
    // appointment.
    if (action != nullptr && icalproperty_get_action(action) == ICAL_ACTION_AUDIO) return true;
  }
  return false;
}

// The values of a BY list of a rule, up to its end mark.
std::vector<short> byList(const short* list, size_t size) {
  std::vector<short> values;
  // A full list has no end mark, so the size is tested before the entry is read.
  for (size_t i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
    values.push_back(list[i]);
  return values;
}

// A local time of day on a date.
struct LocalStart {
  Date date;
  int hour = 0;
  int minute = 0;
};

// Why the rule is none that a record holds, or nothing; the kind it gives.
std::variant<AppointmentKind, std::string> ruleKind(const icalrecurrencetype& rule,
                                                    const icaltimetype& start) {
  // The rule is written out at the start so that every refusal below can quote it. libical's
  // function takes a pointer that is not const, hence the cast.
  const std::string text =
      "its rule " +
      takeText(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule)));
  // A record has no field for an interval, a count or an end date, so a rule with one of these
  // would go on repeating where the event does not. A rule without them has the interval 1, the
  // count 0 and a null end.
  if (rule.interval != 1) return text + " repeats at an interval other than 1";
  if (rule.count != 0) return text + " ends after a number of times (COUNT)";
  if (!icaltime_is_null_time(rule.until)) return text + " ends on a date (UNTIL)";
  if (rule.rscale != nullptr) return text + " is of another calendar (RSCALE)";
  if (!byList(rule.by_second, ICAL_BY_SECOND_SIZE).empty() ||
      !byList(rule.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
      !byList(rule.by_hour, ICAL_BY_HOUR_SIZE).empty() ||
      !byList(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() ||
      !byList(rule.by_week_no, ICAL_BY_WEEKNO_SIZE).empty() ||
      !byList(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty()) {
    return text + " picks times or days that a record cannot hold";
  }
  const auto days = byList(rule.by_day, ICAL_BY_DAY_SIZE);
  const auto monthDays = byList(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const auto months = byList(rule.by_month, ICAL_BY_MONTH_SIZE);
  const int startWeekday = icaltime_day_of_week(start) - 1;
  switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (!days.empty() || !monthDays.empty() || !months.empty()) {
        return text + " repeats on some days only";
      }
      return AppointmentKind::kDaily;
    case ICAL_WEEKLY_RECURRENCE:
      if (!monthDays.empty() || !months.empty()) return text + " repeats on some days only";
      if (days.size() > 1) return text + " repeats on several weekdays";
      // A rule without BYDAY repeats on the weekday of its start and passes. One with a day must
      // name that same weekday and no position: "2MO", the second Monday, has position 2 and is
      // refused.
      if (days.size() == 1 &&
          (icalrecurrencetype_day_position(days[0]) != 0 ||
           static_cast<int>(icalrecurrencetype_day_day_of_week(days[0])) - 1 != startWeekday)) {
        return text + " does not fall on the weekday of its start";
      }
      return AppointmentKind::kWeekly;
    case ICAL_MONTHLY_RECURRENCE:
      if (!days.empty()) return text + " repeats on a weekday of the month";
      if (!months.empty()) return text + " repeats in some months only";
      if (monthDays.size() > 1) return text + " repeats on several days of the month";
      // A day counted from the end of the month, such as -1, equals no start day and is refused
      // here too.
      if (monthDays.size() == 1 && monthDays[0] != start.day) {
        return text + " does not fall on the day of its start";
      }
      return AppointmentKind::kMonthly;
    case ICAL_YEARLY_RECURRENCE:
      if (!days.empty()) return text + " repeats on a weekday of the year";
      if (monthDays.size() > 1 || months.size() > 1) return text + " repeats on several days";
      if ((monthDays.size() == 1 && monthDays[0] != start.day) ||
          (months.size() == 1 && (icalrecurrencetype_month_is_leap(months[0]) ||
                                  icalrecurrencetype_month_month(months[0]) != start.month))) {
        return text + " does not fall on the day of its start";
      }
      return AppointmentKind::kYearly;
    default:
      return text + " repeats more often than daily";
  }
}

// The record of an appointment, laid out as the forms lay it out.
std::string buildRecord(AppointmentKind kind, const LocalStart& start, bool audible,
                        const std::string& note, std::string_view stamp) {
  // Hour, marks and note share one tail, whose widths fix the columns read later. "No " has a
  // blank at its end to be as wide as "Yes", so the note starts 15 columns after the hour. The
  // hour stays in the 24-hour form beside its mark: 14:30 is written "14:30 PM".
  const std::string fromHour = twoDigits(start.hour) + ":" + twoDigits(start.minute) + " " +
                               (start.hour >= 12 ? "PM" : "AM") + "  " + (audible ? "Yes" : "No ") +
                               "  " + note;
  const std::string stamped(stamp);
  static constexpr std::string_view kWeekdays[7] = {"SUN", "MON", "TUE", "WED",
                                                    "THU", "FRI", "SAT"};
  // A date and two blanks put the hour of a one-time record in column 13. In every periodic form
  // 13 characters stand between the stamp and the hour, which puts it in column 26; for a weekly
  // one these are " WEEKLY ", three letters and two blanks. The stamp must therefore have 12
  // characters.
  switch (kind) {
    case AppointmentKind::kOneTime: {
      return digitsOf(start.date.year, 4) + "/" + twoDigits(start.date.month) + "/" +
             twoDigits(start.date.day) + "  " + fromHour;
    }
    case AppointmentKind::kDaily:
      // The stamp given becomes the last-alert stamp. If its time is 10:00, a daily appointment at
      // 09:00 is not due again that day, while one at 11:00 still is.
      return stamped + " DAILY APPT  " + fromHour;
    case AppointmentKind::kWeekly:
      return stamped + " WEEKLY " + std::string(kWeekdays[weekdayOf(start.date)]) + "  " + fromHour;
    case AppointmentKind::kMonthly:
      return stamped + " MONTHLY " + twoDigits(start.date.day) + "  " + fromHour;
    default:
      return stamped + " YRLY " + twoDigits(start.date.month) + "/" + twoDigits(start.date.day) +
             "  " + fromHour;
  }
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

// The record of an event, or why none holds it.
std::variant<std::string, std::string> recordOf(icalcomponent* event, icalcomponent* calendar,
                                                std::string_view stamp) {
  using Reason = std::variant<std::string, std::string>;
  // Record and reason are both strings, so the variant must be told by position: 0 is the record,
  // 1 the reason.
  auto because = [](std::string why) { return Reason(std::in_place_index<1>, std::move(why)); };
  // This comes before any other property is looked at. libical has already taken the unreadable
  // ones away, and an event that lost its rule this way would otherwise pass for a one-time
  // appointment.
  if (const char* error = parseError(event)) {
    return because(std::string("it cannot be read whole: ") + error);
  }
  if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return because("it is cancelled");
  if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
    return because("it changes one occurrence of a repeating event (RECURRENCE-ID)");
  }
  // A record cannot leave out single days, so importing the rule alone would announce the
  // appointment on days the event excludes.
  if (icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY) != nullptr) {
    return because("it leaves out some of its occurrences (EXDATE)");
  }
  if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr) {
    return because("it has dates of its own beside its rule (RDATE)");
  }
  // Only the first rule is read further down; a second one would be dropped without a word.
  if (icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) > 1) {
    return because("it has a second RRULE");
  }
  if (icalcomponent_count_properties(event, ICAL_DTSTART_PROPERTY) != 1) {
    return because("it has no one start (DTSTART)");
  }
  icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  const icaltimetype start = icalproperty_get_dtstart(startProperty);
  // Its fields are checked here: libical's own check takes no year past 3000, and a
  // one-time record goes to 9999.
  if (icaltime_is_null_time(start) || !isDate(start.year, start.month, start.day) ||
      !isTimeOfDay(start.hour, start.minute)) {
    return because("its start is no date and time");
  }
  if (icaltime_is_date(start)) return because("it lasts all day: it has no time of day");
  // A start in a zone, or in UTC, is the time of the local clock at that moment.
  icaltimezone* zone = nullptr;
  if (icaltime_is_utc(start)) {
    zone = icaltimezone_get_utc_timezone();
  } else if (icalparameter* tzid =
                 icalproperty_get_first_parameter(startProperty, ICAL_TZID_PARAMETER)) {
    const char* name = icalparameter_get_tzid(tzid);
    if (name == nullptr) name = "";
    // A zone defined in the calendar itself goes before libical's own of the same name, since the
    // file's definition is the one its times were written for.
    zone = icalcomponent_get_timezone(calendar, name);
    if (zone == nullptr) zone = icaltimezone_get_builtin_timezone(name);
    if (zone == nullptr) return because(std::string("its time zone ") + name + " is unknown");
  }
  // A start with neither UTC nor a zone name keeps its fields as written, as the time of the local
  // clock.
  LocalStart local{{start.year, start.month, start.day}, start.hour, start.minute};
  if (zone != nullptr) {
    const time_t moment = icaltime_as_timet_with_zone(start, zone);
    struct tm fields {};
    if (localtime_r(&moment, &fields) == nullptr) return because("its start is no date and time");
    // The C library counts years from 1900 and months from 0.
    local = {
        {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday}, fields.tm_hour, fields.tm_min};
  }
  AppointmentKind kind = AppointmentKind::kOneTime;
  if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
    // The rule is compared with the start as written, because its weekdays are those of the
    // event's own zone. The record is then built from the local date: a weekly event on Tuesday at
    // 01:00 that falls on Monday here is stored as MON.
    auto shape = ruleKind(icalproperty_get_rrule(rule), start);
    if (auto* why = std::get_if<std::string>(&shape)) return because(*why);
    kind = std::get<AppointmentKind>(shape);
  }
  // The year is tested after the change of zone, which can move it: 00:30 UTC on 1 January 1987 is
  // still 1986 in a zone west of it. Periodic records do not store the year and are exempt.
  if (kind == AppointmentKind::kOneTime &&
      (local.date.year < kFirstYear || local.date.year > kLastYear)) {
    return because("its year " + std::to_string(local.date.year) + " is not within " +
                   std::to_string(kFirstYear) + "-" + std::to_string(kLastYear));
  }
  if (!isDate(local.date.year, local.date.month, local.date.day)) {
    return because("its start is no date and time");
  }
  const char* summary = icalcomponent_get_summary(event);
  // A missing summary is read as an empty one, so both are refused by the test that follows.
  std::string note = noteFrom(summary != nullptr ? summary : "", noteWidth(kind));
  if (note.empty()) return because("it has no summary to be its note");
  return Reason(std::in_place_index<0>,
                buildRecord(kind, local, hasAudioAlarm(event), note, stamp));
}

}  // namespace

// The stamp is left out for periodic records, since each alert rewrites it and the appointment
// stays the same one. The view points into `record` and is good only as long as that text is.
std::string_view recordIdentity(std::string_view record) {
  return withoutTrailingBlanks(
      hasPeriodicLayout(record) ? columnsFrom(record, periodic::kStampLength + 1) : record);
}

CalendarExport exportCalendar(const std::vector<std::string>& records, int64_t now) {
  CalendarExport result;
  // The calendar owns each event added to it, so this one handle frees the whole tree at the end.
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  const icaltimetype stamp =
      icaltime_from_timet_with_zone(static_cast<time_t>(now), 0, icaltimezone_get_utc_timezone());
  // These are views into `records`, which must stay unchanged during the loop. Only exported
  // records are entered, so one left out does not affect the numbering of its equals.
  std::vector<std::string_view> identities;
  for (size_t i = 0; i < records.size(); ++i) {
    auto read = readRecord(records[i]);
    if (auto* why = std::get_if<std::string>(&read)) {
      // Places are given counting from 1.
      result.leftOut.push_back({i + 1, *why});
      continue;
    }
    // A record stored twice is two events: the second of them is told apart by its place
    // among its equals.
    const std::string_view identity = recordIdentity(records[i]);
    const auto equals = std::count(identities.begin(), identities.end(), identity);
    identities.push_back(identity);
    char uid[32];
    // Leading zeros keep the name at 16 digits whatever the value, well within the buffer.
    std::snprintf(uid, sizeof uid, "%016llx",
                  static_cast<unsigned long long>(fingerprint(identity)));
    std::string name = uid;
    // Of three equal records the first keeps the plain name and the others get "-2" and "-3". The
    // suffix depends only on the order among equals, so unrelated records may come and go without
    // changing it.
    if (equals > 0) name += "-" + std::to_string(equals + 1);
    name += kUidDomain;
    icalcomponent_add_component(calendar.get(),
                                eventComponent(std::get<EventOfRecord>(read), name, stamp));
    ++result.events;
  }
  result.text = takeText(icalcomponent_as_ical_string_r(calendar.get()));
  return result;
}

CalendarImport importCalendar(std::string_view text, std::string_view stamp) {
  CalendarImport result;
  // A refused text gives only the reason; the lists of records and skipped events stay empty.
  if (auto why = refusal(text)) {
    result.refused = *why;
    return result;
  }
  // A string_view need not end in a NUL, which the parser relies on, so the text is copied into a
  // string first.
  const std::string terminated(text);
  Component root(icalparser_parse_string(terminated.c_str()));
  if (!root) {
    result.refused = "it cannot be read as iCalendar";
    return result;
  }
  // Several calendars in one file come under one root of libical's own.
  std::vector<icalcomponent*> calendars;
  if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root.get());
  } else {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
      calendars.push_back(c);
    }
  }
  for (icalcomponent* calendar : calendars) {
    // libical keeps the place of this walk inside the calendar component, so nothing in the loop
    // may start another walk over the same calendar's components. hasAudioAlarm() walks those of
    // the event, which is separate.
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      auto record = recordOf(event, calendar, stamp);
      // The position tells success from failure, as both alternatives have the same type.
      if (record.index() == 0) {
        result.records.push_back(std::move(std::get<0>(record)));
      } else {
        result.skipped.push_back(
            {shownSummary(icalcomponent_get_summary(event)), std::move(std::get<1>(record))});
      }
    }
  }
  // The result holds only strings of its own, so it outlives the parsed tree, which is freed on
  // return together with the calendars pointed to above.
  return result;
}

}  // namespace orbloft
