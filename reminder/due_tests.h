// The due tests of the reminder check: for each kind of appointment, whether it is to be
// announced now, from its record (its time, its last-alert stamp) and the time stamp of
// the idle cycle. Nothing else is consulted, so appointments missed while the shell was
// not waiting at its menu are caught up by the same rules.
#pragma once

#include <string_view>

namespace orbloft {

// Whether the record is due at `now` (YYYYMMDDHHMM). A record of unknown kind, one whose
// time columns are not digits, a weekly one with unknown weekday letters and a one-time
// one dated 0 are never due.
bool isDue(std::string_view record, std::string_view now);

}  // namespace orbloft
