// Appointments in and out as iCalendar (RFC 5545), for calendar programs: the records of
// K_APT.DAT as one VCALENDAR of VEVENTs, and the VEVENTs that a record can hold as records.
// libical reads and writes the text; its line folding, escaping and time zones are its own.
//
// A record holds a time of the local clock and no zone, and so does the event: DTSTART is
// written floating (no TZID, no UTC mark), which says "at this time of whatever clock the
// reader keeps", as the reminder fires. An event read with a zone or in UTC becomes the
// local time of its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

// A record left out of an export: its place in the list (from 1), and why.
struct LeftOutRecord {
  size_t line = 0;
  std::string reason;
};

struct CalendarExport {
  std::string text;  // the VCALENDAR, lines ended by CR LF
  std::vector<LeftOutRecord> leftOut;
  size_t events = 0;
};

// The records as one calendar: an event for every record of the five kinds whose fields
// read as a real date and time; `now` (seconds since 1970, UTC) is the DTSTAMP of each.
// The UID of an event is made from its record without the last-alert stamp, so that it
// stays the same over exports while the record is stored.
CalendarExport exportCalendar(const std::vector<std::string>& records, int64_t now);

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
  // A record for every event that one can hold, in the calendar's order; a periodic one
  // gets `stamp` as its last-alert stamp, as a record from the forms gets its entry stamp.
  std::vector<std::string> records;
  std::vector<SkippedEvent> skipped;
};

// The events of an iCalendar text as records (notes in CP437, `?` for what CP437 lacks).
CalendarImport importCalendar(std::string_view text, std::string_view stamp);

// The part of a record that says which appointment it is: all of a one-time record, a
// periodic one without its last-alert stamp, either without blanks at its end (which no
// calendar keeps). An import adds no record whose identity is stored already.
std::string_view recordIdentity(std::string_view record);

}  // namespace orbloft
