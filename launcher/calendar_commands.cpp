#include "launcher/calendar_commands.h"

#include <algorithm>
#include <filesystem>

#include "reminder/appointment_store.h"
#include "reminder/icalendar_export.h"
#include "reminder/icalendar_import.h"
#include "reminder/sort_keys.h"

namespace orbloft {

namespace {

// The directory of a file named on the command line, and its name there.
struct NamedFile {
  Files directory;
  std::string name;
};

NamedFile namedFile(const Files& here, const std::string& file) {
  std::filesystem::path path(file);
  std::filesystem::path parent = path.parent_path();
  if (path.is_relative()) parent = here.directory() / parent;
  return {Files(parent.empty() ? std::filesystem::path(".") : parent), path.filename().string()};
}

// A count and its noun, "1 appointment", "2 appointments".
std::string counted(size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

CommandResult exportAppointments(const Files& here, const std::optional<std::string>& file,
                                 int64_t now) {
  CommandResult result;
  StoredAppointments list = readAppointments(here);
  if (!list.kept.empty()) {
    result.messages.push_back(list.kept + "; nothing is exported");
    result.status = 1;
    return result;
  }
  CalendarExport calendar = exportCalendar(list.records, now);
  if (!calendar.leftOut.empty()) {
    for (const auto& left : calendar.leftOut) {
      result.messages.push_back("line " + std::to_string(left.line) +
                                " of K_APT.DAT is left out: " + left.reason);
    }
    result.messages.push_back(counted(calendar.leftOut.size(), "record") +
                              " of K_APT.DAT left out");
  }
  if (!file) {
    result.output = std::move(calendar.text);
    return result;
  }
  NamedFile target = namedFile(here, *file);
  // The calendar never replaces the list it was made from, whatever name leads there.
  if (auto existing = target.directory.find(target.name)) {
    std::error_code error;
    auto appointmentFile = here.find(kAppointmentFile);
    if (appointmentFile && std::filesystem::equivalent(*existing, *appointmentFile, error)) {
      result.messages.push_back("not writing the calendar over " + *file +
                                ", the appointment file itself");
      result.status = 1;
      return result;
    }
  }
  if (FileResult written = target.directory.rewrite(target.name, splitLines(calendar.text));
      !written) {
    result.messages.push_back(written.error);
    result.status = 1;
    return result;
  }
  result.messages.push_back(counted(calendar.events, "appointment") + " exported to " + *file);
  return result;
}

CommandResult importAppointments(const Files& here, const std::string& file,
                                 std::string_view stamp) {
  CommandResult result;
  auto refuse = [&](const std::string& why, int status) {
    result.messages.push_back("cannot import " + file + ": " + why + "; nothing is imported");
    result.status = status;
    return result;
  };
  NamedFile source = namedFile(here, file);
  if (!source.directory.find(source.name)) return refuse("there is no such file", kImportRefused);
  // One byte more than the limits, so that a file over them is told from one at them.
  // The bytes as stored: iCalendar is UTF-8, which libical reads itself.
  auto read = source.directory.read(source.name,
                                    {.bytes = kLargestCalendar + 1,
                                     .lines = ReadLimits::kNone,
                                     .lineLength = kLongestCalendarLine + 1},
                                    TextForm::kAsStored);
  if (!read) return refuse("it cannot be read", kImportRefused);
  if (read->dataAfterEnd) return refuse("it is no text: it holds a Ctrl-Z", kImportRefused);
  std::string text;
  for (const auto& line : read->lines) {
    text += line;
    text += "\r\n";
  }
  CalendarImport calendar = importCalendar(text, stamp);
  if (!calendar.refused.empty()) return refuse(calendar.refused, kImportRefused);

  // One change of K_APT.DAT under the lock, made on the list as the file stands: what is
  // stored there now is not added again, and the limit counts what is there.
  size_t added = 0;
  size_t stored = 0;
  size_t noRoom = 0;
  StoredAppointments list;
  const FileResult saved = changeAppointments(
      here,
      [&](std::vector<std::string>& records) {
        added = stored = noRoom = 0;
        for (const auto& appointment : calendar.appointments) {
          const std::string line = appointmentLine(appointment);
          const std::string_view identity = recordIdentity(line);
          if (std::any_of(records.begin(), records.end(),
                          [&](const std::string& r) { return recordIdentity(r) == identity; })) {
            ++stored;
          } else if (records.size() >= static_cast<size_t>(kMaxAppointments)) {
            ++noRoom;
          } else {
            placeNewRecord(records, appointment);
            ++added;
          }
        }
        return added > 0;
      },
      list);
  if (!list.kept.empty()) return refuse(list.kept, kImportedPart);
  for (const auto& skip : calendar.skipped) {
    result.messages.push_back("skipped \"" + skip.summary + "\": " + skip.reason);
  }
  if (!saved) {
    result.messages.push_back(saved.error + "; nothing is imported");
    result.status = kImportedPart;
    return result;
  }
  if (noRoom > 0) {
    result.messages.push_back(counted(noRoom, "appointment") + " not added: the list is full (" +
                              std::to_string(kMaxAppointments) + " appointments at most)");
  }
  if (stored > 0) result.messages.push_back(counted(stored, "appointment") + " stored already");
  result.messages.push_back(counted(added, "appointment") + " added to K_APT.DAT");
  result.status = calendar.skipped.empty() && noRoom == 0 ? kImportedAll : kImportedPart;
  return result;
}

}  // namespace orbloft
