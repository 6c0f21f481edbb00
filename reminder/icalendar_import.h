// Appointments in from iCalendar (RFC 5545): each event of a calendar as the appointments
// that hold it, or the reason none does. libical reads each component; its unfolding,
// escaping and time zones are its own. An event read with a zone or in UTC becomes the
// local time of its start.
//
// What an import takes, and how:
// - an event at a time of day, once or repeating daily, weekly (on one weekday or several:
//   a record each), monthly (on one day of the month or several: a record each) or yearly;
//   an all-day one at the time the user gives for them;
// - nothing that is over: a one-time event that has begun, a series whose last occurrence
//   has gone by;
// - the alert when the calendar's alarm would ring (the earliest of its alarms), audible
//   when an alarm plays a sound; the note then says when the event itself begins, where
//   there is room;
// - a series that begins later is stamped so that it is not announced before it begins.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reminder/appointment_record.h"
#include "reminder/icalendar_components.h"

namespace orbloft {

// How events are taken.
struct ImportRules {
  // The moment of the import, YYYYMMDDHHMM: what began before it is over; a periodic
  // record made of a series that has begun gets it as its last-alert stamp, as a record
  // from the forms gets its entry stamp.
  std::string now;
  // The minute of the day (0-1439) at which an event that lasts all day is taken, or none:
  // such events are then left out.
  std::optional<int> allDayAt;
};

// One component of a calendar and what it gives.
struct CalendarEvent {
  // The component's name (VEVENT for an event) and UID (empty where it has none).
  std::string component;
  std::string uid;
  // The SUMMARY as a message shows it: control characters as "?", at most 60 characters.
  std::string summary;
  // The appointments that hold it; none when it is left out.
  std::vector<AppointmentFields> appointments;
  // Why it gives none.
  std::string leftOut;
  // What was given up in taking it (a note cut to the record's width).
  std::vector<std::string> cuts;
  // It is cancelled (STATUS:CANCELLED): the appointments of its UID go.
  bool cancelled = false;
  // It changes one occurrence of the series of its UID (RECURRENCE-ID), which it leaves as
  // it is.
  bool changesOneOccurrence = false;
};

// Reads every component of a calendar and tells `each` what it gives, in the calendar's
// order; the result says why nothing of it could be read (it is not a calendar, cut short,
// too large), in which case `each` is never told anything.
std::optional<std::string> readCalendar(CalendarLines& lines, const ImportRules& rules,
                                        const std::function<void(CalendarEvent)>& each);

// The same for a calendar held as a text, collected.
struct CalendarImport {
  std::string refused;
  std::vector<CalendarEvent> events;
  // The appointments of every event, in order.
  std::vector<AppointmentFields> appointments() const;
};
CalendarImport importCalendar(std::string_view text, const ImportRules& rules);

// The summary of an event as a message shows it.
std::string shownSummary(std::string_view summary);

}  // namespace orbloft
