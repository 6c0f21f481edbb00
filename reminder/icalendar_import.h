// Appointments in from iCalendar (RFC 5545): the VEVENTs that a record can hold, as the
// fields of appointments. libical reads the text; its line unfolding, escaping and time
// zones are its own. An event read with a zone or in UTC becomes the local time of its
// start.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reminder/appointment_record.h"

namespace orbloft {

// The most of a calendar that an import reads: far more than a list of 90 appointments can
// come from, few enough that a file made to exhaust the reader is refused before parsing.
inline constexpr size_t kLargestCalendar = 4 * 1024 * 1024;
inline constexpr size_t kMostCalendarEvents = 1000;
// A line of the file (before unfolding) may be this long: calendar programs fold theirs
// at 75 bytes, so a longer one is not a calendar written by one.
inline constexpr size_t kLongestCalendarLine = 64 * 1024;

// An event that no record holds, by its SUMMARY, and why.
struct SkippedEvent {
  std::string summary;  // UTF-8, as the calendar has it
  std::string reason;
};

struct CalendarImport {
  // Why nothing of the text is read: it is not a calendar, cut short, or too large. Empty
  // when it was read.
  std::string refused;
  // An appointment for every event that a record can hold, in the calendar's order; a
  // periodic one gets `stamp` as its last-alert stamp, as one from the forms gets its entry
  // stamp.
  std::vector<AppointmentFields> appointments;
  std::vector<SkippedEvent> skipped;
};

// The events of an iCalendar text as appointments (notes in CP437, `?` for what CP437
// lacks).
CalendarImport importCalendar(std::string_view text, std::string_view stamp);

}  // namespace orbloft
