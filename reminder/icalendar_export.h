// Appointments out as iCalendar (RFC 5545), for calendar programs: the records of K_APT.DAT
// as one VCALENDAR of VEVENTs. libical writes the text; its line folding and escaping are
// its own.
//
// A record holds a time of the local clock and no zone, and so does the event: DTSTART is
// written floating (no TZID, no UTC mark), which says "at this time of whatever clock the
// reader keeps", as the reminder fires.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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
  // Records whose events say less than the reminder does, by line, and what they lack.
  std::vector<LeftOutRecord> saidLess;
  size_t events = 0;
};

// The records as one calendar: an event for every record of the five kinds whose fields
// read as a real date and time; `now` (seconds since 1970, UTC) is the DTSTAMP of each.
// The UID of an event is made from its record without the last-alert stamp, so that it
// stays the same over exports while the record is stored.
CalendarExport exportCalendar(const std::vector<std::string>& records, int64_t now);

// One record as a calendar of one event with that UID, as a directory of calendar files
// keeps it (one event a file); nothing when no event holds it, `why` then saying why, and
// `saidLess` what the event lacks, if anything.
std::optional<std::string> eventCalendar(std::string_view record, const std::string& uid,
                                         int64_t now, std::string& why, std::string& saidLess);

// The UID that an export gives a record: a fingerprint of its identity, so that it stays
// the same while the record is stored, "-2", "-3" ... after it for the second and third of
// equal records (`equals` before it).
std::string exportUid(std::string_view record, size_t equals);

}  // namespace orbloft
