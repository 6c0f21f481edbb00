#include "shell/appointments/display_line.h"

#include "shell/appointments/appointment_record.h"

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
  if (hourAt + 2 <= line.size()) {
    const auto hour = digitsIn(line, static_cast<int>(hourAt) + 1, static_cast<int>(hourAt) + 2);
    if (line[hourAt] == '0') line[hourAt] = ' ';
    const bool afternoon = markAt < line.size() && line[markAt] != ' ' && line[markAt] != 'A';
    if (afternoon && hour && *hour >= 13 && *hour <= 23) {
      const std::string twelveHour = (*hour < 22 ? " " : "") + std::to_string(*hour - 12);
      line.replace(hourAt, 2, twelveHour);
    }
  }
  if (!periodicLayout) return line;
  return std::string(columnsFrom(line, periodic::kKindText).substr(0, kPeriodicShown));
}

}  // namespace orbloft
