/*
 * Splits a calendar into small calendars of one component each, going through the lines twice.
 * Both passes take their lines through Unfolder, which joins folded lines and enforces the length
 * limits on top of a CalendarLines source, either a text or a file read in pieces. The first pass
 * checks size, nesting, beginning and end, and collects every time zone, so a component may name a
 * zone that is defined further down. The second pass relies on those checks, builds the text of
 * one component at a time and hands it to the callback. Only the zones are kept between the
 * passes, and the source is rewound before each.
 */
#include "reminder/icalendar_components.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <vector>

namespace orbloft {

namespace {

inline constexpr size_t kReadPiece = 64 * 1024;

// The text in capitals (ASCII letters only).
std::string capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view withoutTrailingSpace(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

// The component that a BEGIN: or END: line names, in capitals, or nothing for another line.
std::optional<std::string> named(std::string_view line, std::string_view mark) {
  // The mark has to be given in capitals, as only the line is converted. With the mark "END:", the
  // line "end:vevent " gives "VEVENT".
  if (line.size() < mark.size() || capitals(line.substr(0, mark.size())) != mark) return {};
  return capitals(withoutTrailingSpace(line.substr(mark.size())));
}

// The TZID parameters of a content line: the zones it names.
void zonesNamed(std::string_view line, std::set<std::string>& zones) {
  // The parameters stand between the name and the first colon outside quotes.
  bool quoted = false;
  // In DTSTART;TZID="A:B":20240101T090000 the colon inside the quotes is passed over, so the head
  // ends before the second one and the zone found is A:B.
  size_t end = 0;
  for (; end < line.size(); ++end) {
    if (line[end] == '"') quoted = !quoted;
    if (!quoted && line[end] == ':') break;
  }
  std::string_view head = line.substr(0, end);
  for (size_t at = head.find(';'); at != std::string_view::npos; at = head.find(';', at + 1)) {
    std::string_view parameter = head.substr(at + 1);
    if (capitals(parameter.substr(0, 5)) != "TZID=") continue;
    std::string_view value = parameter.substr(5);
    if (!value.empty() && value[0] == '"') {
      value.remove_prefix(1);
      value = value.substr(0, value.find('"'));
    } else {
      value = value.substr(0, value.find(';'));
    }
    zones.emplace(value);
  }
}

// Reads lines unfolded: a line that begins with a blank or a tab goes on from the one
// before. Says why the calendar cannot be read when a line is too long.
class Unfolder {
 public:
  // Keeps only a reference, so the source must outlive the unfolder. It does not rewind, so the
  // caller does that before making one.
  explicit Unfolder(CalendarLines& lines) : lines_(lines) {}

  // The next unfolded line, or nothing at the end; `why` says when it stops at a fault.
  std::optional<std::string> next(std::optional<std::string>& why) {
    std::string line;
    if (!pending_) {
      if (!read(pending_, why)) return std::nullopt;
    }
    // A line is complete only once the one after it has been seen not to continue it, so reading
    // runs one line ahead.
    line = std::move(*pending_);
    pending_.reset();
    for (;;) {
      std::optional<std::string> following;
      // At the end, or when the following line is too long, the line gathered so far is still
      // returned. The next call then finds nothing pending and stops.
      if (!read(following, why)) break;
      if (!following->empty() && ((*following)[0] == ' ' || (*following)[0] == '\t')) {
        line.append(*following, 1);
        if (line.size() > kLongestUnfoldedLine) {
          why = "a line of it, unfolded, is longer than " + std::to_string(kLongestUnfoldedLine) +
                " bytes";
          return std::nullopt;
        }
        continue;
      }
      pending_ = std::move(following);
      break;
    }
    return line;
  }

 private:
  bool read(std::optional<std::string>& into, std::optional<std::string>& why) {
    // Once a fault is set, nothing more is read, so the first reason is the one reported.
    if (why) return false;
    std::string line;
    if (!lines_.next(line)) return false;
    ++number_;
    if (line.size() > kLongestCalendarLine) {
      why = "its line " + std::to_string(number_) + " is longer than " +
            std::to_string(kLongestCalendarLine) + " bytes";
      return false;
    }
    into = std::move(line);
    return true;
  }

  CalendarLines& lines_;
  // The line read ahead that turned out to begin a new unfolded line.
  std::optional<std::string> pending_;
  // Counts lines as they stand in the source, before unfolding, so that a message names the line
  // an editor would show.
  size_t number_ = 0;
};

// The first pass: the checks of the whole file, and its time zones by their TZID.
std::optional<std::string> firstPass(CalendarLines& lines,
                                     std::map<std::string, std::string>& zones) {
  lines.rewind();
  size_t bytes = 0;
  size_t events = 0;
  std::string first, last;
  std::optional<std::string> why;
  Unfolder unfolder(lines);
  std::string zone;  // the time zone being read, its lines so far
  std::string zoneId;
  int zoneDepth = 0;
  std::vector<std::string> open;
  while (auto line = unfolder.next(why)) {
    // Counted after unfolding, with two bytes for the line end: a line of 10 bytes adds 12.
    bytes += line->size() + 2;
    if (bytes > kLargestCalendar) return "it is larger than 64 MB";
    if (line->find('\0') != std::string::npos) return "it is no text: it holds a NUL byte";
    if (line->find('\x1A') != std::string::npos) return "it is no text: it holds a Ctrl-Z";
    // Blank lines count neither as first nor as last, so empty lines after END:VCALENDAR do not
    // make the calendar look cut short.
    if (withoutTrailingSpace(*line).empty()) continue;
    if (first.empty()) first = *line;
    last = *line;
    const auto begun = named(*line, "BEGIN:");
    const auto ended = named(*line, "END:");
    if (begun == "VEVENT" && ++events > kMostCalendarEvents) {
      return "it holds more than " + std::to_string(kMostCalendarEvents) + " events";
    }
    if (begun) open.push_back(*begun);
    if (ended) {
      if (open.empty()) {
        return "it cannot be read as iCalendar: END:" + *ended + " ends nothing begun";
      }
      // Components must close in the reverse order of their opening. The second pass depends on
      // this, as it closes the innermost one without comparing names.
      if (open.back() != *ended) {
        return "it cannot be read as iCalendar: END:" + *ended +
               " stands where END:" + open.back() + " belongs";
      }
      open.pop_back();
    }
    if (begun == "VTIMEZONE" && zoneDepth == 0) zone.clear();
    // The depth runs 1 at BEGIN:VTIMEZONE, 2 at BEGIN:STANDARD, 1 at END:STANDARD and 0 at
    // END:VTIMEZONE. It is lowered only after the line has been added, so the stored zone includes
    // its own END line.
    if (begun && (*begun == "VTIMEZONE" || zoneDepth > 0)) ++zoneDepth;
    if (zoneDepth > 0) {
      zone += *line + "\r\n";
      if (zone.size() > kLargestComponent) return "one of its time zones is larger than 4 MB";
      if (zoneDepth == 1 && capitals(line->substr(0, 5)) == "TZID:") zoneId = line->substr(5);
    }
    if (ended && zoneDepth > 0 && --zoneDepth == 0) {
      // A later zone with the same TZID replaces the earlier one.
      zones[zoneId] = std::move(zone);
      zone.clear();
      zoneId.clear();
    }
  }
  // Comes before the checks of the end: a stop at a fault usually leaves components open, which
  // would otherwise be reported as the cause.
  if (why) return why;
  // Reached when something around the last calendar is still open, as with two BEGIN:VCALENDAR and
  // one END:VCALENDAR. A text that stops inside an event gets the "cut short" message below.
  if (!open.empty() && named(last, "END:") == "VCALENDAR") {
    return "it cannot be read as iCalendar: BEGIN:" + open.back() + " has no END";
  }
  // A byte order mark may stand before the first line.
  if (first.rfind("\xEF\xBB\xBF", 0) == 0) first.erase(0, 3);
  if (named(first, "BEGIN:") != "VCALENDAR") {
    return std::string("it is no iCalendar file: it does not begin with BEGIN:VCALENDAR");
  }
  if (named(last, "END:") != "VCALENDAR") {
    return std::string("it is cut short: it does not end with END:VCALENDAR");
  }
  return std::nullopt;
}

}  // namespace

bool CalendarText::next(std::string& line) {
  if (at_ >= text_.size()) return false;
  size_t end = text_.find('\n', at_);
  if (end == std::string_view::npos) end = text_.size();
  std::string_view found = text_.substr(at_, end - at_);
  if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
  line.assign(found);
  // May point one past the end of the text, which the check at the top takes as finished. A final
  // line feed therefore yields no extra empty line.
  at_ = end + 1;
  return true;
}

CalendarFile::CalendarFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  // The check is made on the open descriptor, not the path, so it concerns the very file that will
  // be read.
  if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
}

CalendarFile::~CalendarFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Drops the bytes already handed out, then appends up to one piece. Offsets into the buffer and
// views of it do not survive the call. When nothing is read, ended_ stays set until rewind().
bool CalendarFile::fill() {
  if (ended_ || fd_ < 0) return false;
  buffer_.erase(0, at_);
  at_ = 0;
  const size_t had = buffer_.size();
  buffer_.resize(had + kReadPiece);
  ssize_t got = ::read(fd_, buffer_.data() + had, kReadPiece);
  buffer_.resize(had + static_cast<size_t>(got > 0 ? got : 0));
  if (got <= 0) ended_ = true;
  return got > 0;
}

bool CalendarFile::next(std::string& line) {
  for (;;) {
    const size_t end = buffer_.find('\n', at_);
    // A line longer than any reader takes is handed on as soon as it is too long, so that
    // the buffer stays small.
    if (end != std::string::npos || buffer_.size() - at_ > kLongestCalendarLine + 2) {
      // The two spare bytes leave room for the line end: a line of exactly 65536 bytes with its CR
      // makes 65537 and still waits for its LF. What is handed on without an LF stays over the
      // limit even after losing a CR, so the unfolder refuses it.
      const size_t stop = end != std::string::npos ? end : buffer_.size();
      std::string_view found(buffer_.data() + at_, stop - at_);
      if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
      line.assign(found);
      at_ = end != std::string::npos ? end + 1 : stop;
      if (end == std::string::npos) {
        // Pass over the rest of the long line.
        buffer_.clear();
        at_ = 0;
        while (buffer_.find('\n') == std::string::npos && fill()) {
          if (buffer_.size() > kReadPiece) buffer_.clear();
        }
        const size_t rest = buffer_.find('\n');
        at_ = rest == std::string::npos ? buffer_.size() : rest + 1;
      }
      return true;
    }
    if (!fill()) {
      // The last line may lack a line feed, so what is left in the buffer is returned once as a
      // line.
      if (at_ >= buffer_.size()) return false;
      std::string_view found(buffer_.data() + at_, buffer_.size() - at_);
      if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
      line.assign(found);
      at_ = buffer_.size();
      return true;
    }
  }
}

void CalendarFile::rewind() {
  if (fd_ >= 0) ::lseek(fd_, 0, SEEK_SET);
  buffer_.clear();
  at_ = 0;
  ended_ = false;
}

std::optional<std::string> readComponents(
    CalendarLines& lines, const std::function<void(const CalendarComponent&)>& each) {
  std::map<std::string, std::string> zones;
  if (auto why = firstPass(lines, zones)) return why;
  lines.rewind();
  std::optional<std::string> why;
  Unfolder unfolder(lines);
  // The names of the components open around the line, from the outermost.
  std::vector<std::string> open;
  std::string text;
  std::string kind;
  std::set<std::string> namedZones;
  while (auto line = unfolder.next(why)) {
    if (withoutTrailingSpace(*line).empty()) continue;
    const auto begun = named(*line, "BEGIN:");
    const auto ended = named(*line, "END:");
    if (begun) open.push_back(*begun);
    // Zone lines are left out here because the zones are added from the first pass. Nested
    // components such as a VALARM stay in the text of the one around them, while properties
    // directly under VCALENDAR are not carried over.
    const bool inside = open.size() >= 2 && open[0] == "VCALENDAR" && open[1] != "VTIMEZONE";
    if (inside) {
      if (begun && open.size() == 2) {
        kind = *begun;
        text.clear();
        namedZones.clear();
      }
      text += *line + "\r\n";
      zonesNamed(*line, namedZones);
      if (text.size() > kLargestComponent) return "one of its components is larger than 4 MB";
    }
    if (ended && !open.empty()) {
      // Runs after the END line has been added and before the component is closed, so a depth of 2
      // means that the component itself ends, not one nested in it.
      if (inside && open.size() == 2) {
        CalendarComponent component{kind, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"};
        // Being a set, the names give each zone once however many lines use it. A zone that the
        // calendar does not define is passed over.
        for (const auto& zone : namedZones) {
          if (auto found = zones.find(zone); found != zones.end())
            component.calendar += found->second;
        }
        component.calendar += text + "END:VCALENDAR\r\n";
        // The component lives only for this call, so the callback must copy what it wants to keep.
        each(component);
        text.clear();
      }
      open.pop_back();
    }
  }
  return why;
}

}  // namespace orbloft
