// A calendar file read component by component, as it stands on the disk: its lines are
// read twice (first its time zones and its checks, then each component with the time
// zones it names), so that a calendar of years of events is never held whole in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbloft {

// The most of a calendar that is read: a calendar of 100,000 events of any calendar
// program fits, one made to exhaust the reader does not.
inline constexpr size_t kLargestCalendar = 64 * 1024 * 1024;
inline constexpr size_t kMostCalendarEvents = 100000;
// A line of the file (before unfolding) may be this long: calendar programs fold theirs
// at 75 bytes, so a longer one is not a calendar written by one.
inline constexpr size_t kLongestCalendarLine = 64 * 1024;
// A line unfolded, and one component, may be this long.
inline constexpr size_t kLongestUnfoldedLine = 1024 * 1024;
inline constexpr size_t kLargestComponent = 4 * 1024 * 1024;

// The lines of a calendar, from its first to its last, as often as asked.
class CalendarLines {
 public:
  virtual ~CalendarLines() = default;
  // The next line without its line end, false after the last.
  virtual bool next(std::string& line) = 0;
  // Back to the first line.
  virtual void rewind() = 0;
};

// The lines of a calendar held as a text.
class CalendarText final : public CalendarLines {
 public:
  explicit CalendarText(std::string_view text) : text_(text) {}
  bool next(std::string& line) override;
  void rewind() override { at_ = 0; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The lines of a calendar file, read from the disk in pieces. Only a regular file is read
// (opened without blocking, so a FIFO never holds the reader up).
class CalendarFile final : public CalendarLines {
 public:
  // Opens the file; `opened()` says whether that worked.
  explicit CalendarFile(const std::string& path);
  ~CalendarFile() override;
  CalendarFile(const CalendarFile&) = delete;
  CalendarFile& operator=(const CalendarFile&) = delete;
  bool opened() const { return fd_ >= 0; }
  bool next(std::string& line) override;
  void rewind() override;

 private:
  bool fill();
  int fd_ = -1;
  std::string buffer_;
  size_t at_ = 0;
  bool ended_ = false;
};

// One component of the calendar (a VEVENT, a VTODO, ...) as a calendar of its own: its
// lines unfolded, inside a VCALENDAR with the time zones it names, ready for the parser.
struct CalendarComponent {
  std::string kind;  // the name after BEGIN:, in capitals
  std::string calendar;
};

// Reads the calendar: why it cannot be read at all (it is not a calendar, cut short, too
// large), in which case `each` is never called; or nothing, with `each` called for every
// component but the time zones, in the file's order.
std::optional<std::string> readComponents(
    CalendarLines& lines, const std::function<void(const CalendarComponent&)>& each);

}  // namespace orbloft
