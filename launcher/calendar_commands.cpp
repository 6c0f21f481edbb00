#include "launcher/calendar_commands.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/dos_name.h"
#include "launcher/event_records.h"
#include "reminder/appointment_store.h"
#include "reminder/appointment_uids.h"
#include "reminder/icalendar_export.h"
#include "reminder/icalendar_import.h"
#include "reminder/lock.h"

namespace orbloft {

namespace {

// How many events that the list does not hold an import keeps while it reads a calendar:
// twice as many as the list can ever take.
inline constexpr size_t kMostNewEventsKept = 2 * static_cast<size_t>(kMaxAppointments);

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

// The file as a rewrite of `target` writes it, named as `file` named its directory: the
// existing file of its name in any case, else the name without the blanks before its dot.
std::string writtenName(const std::string& file, const NamedFile& target) {
  std::string name = target.name;
  if (auto existing = target.directory.find(target.name)) {
    name = existing->filename().string();
  } else if (auto dosName = dosFileName(target.name)) {
    name = *dosName;
  }
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  return parent.empty() ? name : (parent / name).string();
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
  for (const auto& less : calendar.saidLess) {
    result.messages.push_back("line " + std::to_string(less.line) +
                              " of K_APT.DAT: " + less.reason);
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
  result.messages.push_back(counted(calendar.events, "appointment") + " exported to " +
                            writtenName(*file, target));
  return result;
}

CommandResult importAppointments(const Files& here, const std::string& file,
                                 const ImportRules& rules) {
  CommandResult result;
  auto refuse = [&](const std::string& why, int status) {
    result.messages.push_back("cannot import " + file + ": " + why + "; nothing is imported");
    result.status = status;
    return result;
  };
  NamedFile source = namedFile(here, file);
  const auto found = source.directory.find(source.name);
  if (!found) return refuse("there is no such file", kImportRefused);
  CalendarFile lines(found->string());
  if (!lines.opened()) return refuse("it cannot be read", kImportRefused);

  // The calendar is read before the lock is taken, so that a long one does not keep K
  // from its own writes meanwhile; what is said of each event is said now. Of the events
  // that K_APT.DAT does not hold already (as it stood before the calendar was read) no more
  // are kept than could ever find room, so that a calendar of years of events takes no
  // more memory than a short one: the rest are said to find none.
  const StoredAppointments before = readAppointments(here);
  const StoredUids uidsBefore = readUids(here);
  std::set<std::string> storedKeys;
  for (const auto& record : before.records) storedKeys.insert(appointmentKey(record));
  std::set<std::string> knownUids;
  for (const auto& entry : uidsBefore.entries) knownUids.insert(entry.uid);
  std::vector<CalendarEvent> taken;
  bool leftOut = false;
  size_t newKept = 0;
  size_t noRoomBefore = 0;
  std::vector<std::string> noRoomSaid;  // said after those that the lock finds no room for
  if (auto why = readCalendar(lines, rules, [&](CalendarEvent event) {
        if (sayLeftOut(event, result.messages)) leftOut = true;
        if (event.appointments.empty() && !event.cancelled) return;
        const bool known =
            event.cancelled || (!event.uid.empty() && knownUids.count(event.uid) > 0) ||
            std::any_of(event.appointments.begin(), event.appointments.end(),
                        [&](const AppointmentFields& a) {
                          return storedKeys.count(appointmentKey(appointmentLine(a))) > 0;
                        });
        if (!known && newKept >= kMostNewEventsKept) {
          for (size_t i = 0; i < event.appointments.size(); ++i) {
            noRoomSaid.push_back("not added \"" + event.summary + "\": " + std::string(kListFull));
          }
          noRoomBefore += event.appointments.size();
          return;
        }
        if (!known) ++newKept;
        taken.push_back(std::move(event));
      })) {
    result.messages.clear();
    return refuse(*why, kImportRefused);
  }

  // One change of K_APT.DAT and K_APT.UID under the lock, made on the list as the file
  // stands: what is stored there now is not added again, and the limit counts what is
  // there.
  AppointmentLock lock(here);
  if (!lock.taken()) {
    result.messages.push_back(lock.failure().error + "; nothing is imported");
    result.status = kImportedPart;
    return result;
  }
  StoredAppointments list = currentAppointments(here, nullptr);
  if (!list.kept.empty()) return refuse(list.kept, kImportedPart);
  StoredUids uids = readUids(here);
  const StoredUids uidsRead = uids;
  AddedEvents counts =
      addEvents(taken, list.records, here.writtenForm(list.encoding), uids, result.messages);
  counts.noRoom += noRoomBefore;
  result.messages.insert(result.messages.end(), noRoomSaid.begin(), noRoomSaid.end());
  if (counts.changed()) {
    if (FileResult saved = rewriteAppointments(here, list); !saved) {
      result.messages.push_back(saved.error + "; nothing is imported");
      result.status = kImportedPart;
      return result;
    }
  }
  if (uids != uidsRead) {
    if (FileResult saved = rewriteUids(here, uids); !saved) {
      result.messages.push_back(saved.error + "; the calendar's UIDs are not kept");
      leftOut = true;
    }
  }
  counts.say(result.messages);
  result.status =
      !leftOut && counts.noRoom == 0 && counts.notHeld == 0 ? kImportedAll : kImportedPart;
  return result;
}

}  // namespace orbloft
