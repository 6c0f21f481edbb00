#include "reminder/icalendar_import.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <variant>

#include "common/cp437.h"
#include "common/utf8.h"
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

// Whether the line, without its line end and trailing blanks, is `word` in any case.
bool lineIs(std::string_view line, std::string_view word) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  return line.size() == word.size() &&
         std::equal(line.begin(), line.end(), word.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
}

// Why the text is no calendar that an import reads, or nothing.
std::optional<std::string> refusal(std::string_view text) {
  if (text.size() > kLargestCalendar) return "it is larger than 4 MB";
  if (text.find('\0') != std::string_view::npos) return "it is no text: it holds a NUL byte";
  size_t events = 0;
  size_t number = 0;
  std::string_view first, last;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (line.size() > kLongestCalendarLine) {
      return "its line " + std::to_string(number) + " is longer than " +
             std::to_string(kLongestCalendarLine) + " bytes";
    }
    if (lineIs(line, "")) continue;
    if (first.empty()) first = line;
    last = line;
    if (lineIs(line, "BEGIN:VEVENT") && ++events > kMostCalendarEvents) {
      return "it holds more than " + std::to_string(kMostCalendarEvents) + " events";
    }
  }
  // A byte order mark may stand before the first line.
  if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
  if (!lineIs(first, "BEGIN:VCALENDAR")) {
    return std::string("it is no iCalendar file: it does not begin with BEGIN:VCALENDAR");
  }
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

// The note of a record: the text as it is, every character kept, but "?" for control
// characters (which would end or break the record's line) and bytes that are no UTF-8, cut
// to `width` characters.
std::string noteFrom(std::string_view text, size_t width) {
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
  return text != nullptr ? text : "";
}

bool hasAudioAlarm(icalcomponent* event) {
  for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
       alarm != nullptr; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    if (action != nullptr && icalproperty_get_action(action) == ICAL_ACTION_AUDIO) return true;
  }
  return false;
}

// The values of a BY list of a rule, up to its end mark.
std::vector<short> byList(const short* list, size_t size) {
  std::vector<short> values;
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
  const std::string text =
      "its rule " +
      takeText(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule)));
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

// The appointment of an event's kind, start, alarm and note.
AppointmentFields fieldsOf(AppointmentKind kind, const LocalStart& start, bool audible,
                           std::string note, std::string_view stamp) {
  AppointmentFields appointment;
  appointment.kind = kind;
  appointment.hour = start.hour;
  appointment.minute = start.minute;
  appointment.audible = audible;
  appointment.note = std::move(note);
  if (kind != AppointmentKind::kOneTime) appointment.stamp = std::string(stamp);
  switch (kind) {
    case AppointmentKind::kOneTime:
      appointment.year = start.date.year;
      appointment.month = start.date.month;
      appointment.day = start.date.day;
      break;
    case AppointmentKind::kWeekly:
      appointment.weekday = weekdayOf(start.date);
      break;
    case AppointmentKind::kMonthly:
      appointment.day = start.date.day;
      break;
    case AppointmentKind::kYearly:
      appointment.month = start.date.month;
      appointment.day = start.date.day;
      break;
    default:
      break;
  }
  return appointment;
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

// The appointment of an event, or why no record holds it.
std::variant<AppointmentFields, std::string> appointmentOf(icalcomponent* event,
                                                           icalcomponent* calendar,
                                                           std::string_view stamp) {
  using Reason = std::variant<AppointmentFields, std::string>;
  auto because = [](std::string why) { return Reason(std::move(why)); };
  if (const char* error = parseError(event)) {
    return because(std::string("it cannot be read whole: ") + error);
  }
  if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return because("it is cancelled");
  if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
    return because("it changes one occurrence of a repeating event (RECURRENCE-ID)");
  }
  if (icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY) != nullptr) {
    return because("it leaves out some of its occurrences (EXDATE)");
  }
  if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr) {
    return because("it has dates of its own beside its rule (RDATE)");
  }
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
    zone = icalcomponent_get_timezone(calendar, name);
    if (zone == nullptr && namesZoneFile(name, icaltzutil_get_zone_directory())) {
      zone = icaltimezone_get_builtin_timezone(name);
    }
    if (zone == nullptr) return because(std::string("its time zone ") + name + " is unknown");
  }
  LocalStart local{{start.year, start.month, start.day}, start.hour, start.minute};
  if (zone != nullptr) {
    const time_t moment = icaltime_as_timet_with_zone(start, zone);
    struct tm fields {};
    if (localtime_r(&moment, &fields) == nullptr) return because("its start is no date and time");
    local = {
        {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday}, fields.tm_hour, fields.tm_min};
  }
  AppointmentKind kind = AppointmentKind::kOneTime;
  if (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
    auto shape = ruleKind(icalproperty_get_rrule(rule), start);
    if (auto* why = std::get_if<std::string>(&shape)) return because(*why);
    kind = std::get<AppointmentKind>(shape);
  }
  if (kind == AppointmentKind::kOneTime &&
      (local.date.year < kFirstYear || local.date.year > kLastYear)) {
    return because("its year " + std::to_string(local.date.year) + " is not within " +
                   std::to_string(kFirstYear) + "-" + std::to_string(kLastYear));
  }
  if (!isDate(local.date.year, local.date.month, local.date.day)) {
    return because("its start is no date and time");
  }
  const char* summary = icalcomponent_get_summary(event);
  std::string note = noteFrom(summary != nullptr ? summary : "", noteWidth(kind));
  if (note.empty()) return because("it has no summary to be its note");
  return fieldsOf(kind, local, hasAudioAlarm(event), std::move(note), stamp);
}

}  // namespace

CalendarImport importCalendar(std::string_view text, std::string_view stamp) {
  CalendarImport result;
  if (auto why = refusal(text)) {
    result.refused = *why;
    return result;
  }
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
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      auto appointment = appointmentOf(event, calendar, stamp);
      if (auto* read = std::get_if<AppointmentFields>(&appointment)) {
        result.appointments.push_back(std::move(*read));
      } else {
        result.skipped.push_back({shownSummary(icalcomponent_get_summary(event)),
                                  std::move(std::get<std::string>(appointment))});
      }
    }
  }
  return result;
}

}  // namespace orbloft
