/*
 * Turns a stored record into its listing line: the hour is rewritten in place, then a periodic
 * record is cut to its shown part.
 */
#include "shell/appointments/display_line.h"

#include "common/utf8.h"
#include "reminder/appointment_record.h"
#include "reminder/calendar.h"

namespace orbloft {

namespace {

inline constexpr size_t kPeriodicShown = 60;

}  // namespace

std::string displayLine(std::string_view record) {
  const bool periodicLayout = hasPeriodicLayout(record);
  const auto hourAt = static_cast<size_t>((periodicLayout ? periodic::kHour : one_time::kHour) - 1);
  const auto markAt =
      static_cast<size_t>((periodicLayout ? periodic::kHalfDay : one_time::kHalfDay) - 1);
  std::string line(record);
  // A record too short to hold an hour skips this; a blank or missing mark counts as morning.
  if (hourAt + 2 <= line.size()) {
    const bool afternoon = markAt < line.size() && line[markAt] != ' ' && line[markAt] != 'A';
    line.replace(hourAt, 2, twelveHourForm(std::string_view(line).substr(hourAt, 2), afternoon));
  }
  if (!periodicLayout) return line;
  // The cut comes last because hourAt counts from the record's first column.
  return std::string(firstCharacters(columnsFrom(line, periodic::kKindText), kPeriodicShown));
}

}  // namespace orbloft
