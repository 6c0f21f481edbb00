#include "launcher/calendar_sync.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "launcher/event_records.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "reminder/appointment_uids.h"
#include "reminder/icalendar_export.h"
#include "reminder/lock.h"

namespace orbloft {

namespace {

namespace fs = std::filesystem;

// What stands for a UID where a file has none to go by (it could not be read as a
// calendar, or its event has no UID): "-" and the file's name.
std::string fileUid(const std::string& name) {
  return "-" + name;
}
inline constexpr std::string_view kFileExtension = ".ics";

// A file of the directory as it now stands.
struct CalendarFileNow {
  std::string name;
  std::string text;     // its lines, each ended by CR LF
  std::string version;  // a fingerprint of its lines
};

// FNV-1a, 64 bits, in hexadecimal: the version of a file's lines (line ends aside, so that
// a file written again with other line ends is the same version).
std::string versionOf(const std::vector<std::string>& lines) {
  uint64_t hash = 14695981039346656037ull;
  for (const auto& line : lines) {
    for (char c : line) {
      hash ^= static_cast<uint8_t>(c);
      hash *= 1099511628211ull;
    }
    hash ^= '\n';
    hash *= 1099511628211ull;
  }
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool hasCalendarExtension(const std::string& name) {
  if (name.size() <= kFileExtension.size()) return false;
  std::string end = name.substr(name.size() - kFileExtension.size());
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == kFileExtension;
}

// The calendar files of the directory, by name; a file that cannot be read is said and
// left out of the listing, so that nothing of it is taken as deleted.
std::vector<CalendarFileNow> readDirectory(const fs::path& directory,
                                           std::set<std::string>& unreadable) {
  std::vector<CalendarFileNow> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (!hasCalendarExtension(name) || name[0] == '.') continue;
    std::error_code kind;
    if (!fs::is_regular_file(entry.path(), kind)) continue;
    CalendarFile file(entry.path().string());
    if (!file.opened()) {
      unreadable.insert(name);
      continue;
    }
    std::vector<std::string> lines;
    std::string line;
    size_t bytes = 0;
    bool tooLarge = false;
    while (file.next(line)) {
      bytes += line.size() + 2;
      if (bytes > kLargestComponent) {
        tooLarge = true;
        break;
      }
      lines.push_back(line);
    }
    if (tooLarge) {
      unreadable.insert(name);
      continue;
    }
    CalendarFileNow now{name, {}, versionOf(lines)};
    for (const auto& kept : lines) now.text += kept + "\r\n";
    files.push_back(std::move(now));
  }
  std::sort(files.begin(), files.end(),
            [](const CalendarFileNow& a, const CalendarFileNow& b) { return a.name < b.name; });
  return files;
}

// The name of a new file for an event of that UID: its characters that every file system
// takes, the rest as "_", and ".ics".
std::string fileNameFor(const std::string& uid, const std::set<std::string>& taken) {
  std::string base;
  for (char c : uid) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '@' || c == '.' || c == '-' || c == '_';
    base += plain ? c : '_';
  }
  if (base.empty() || base[0] == '.') base = "event" + base;
  std::string name = base + std::string(kFileExtension);
  for (int n = 2; taken.count(name) > 0; ++n) {
    name = base + "-" + std::to_string(n) + std::string(kFileExtension);
  }
  return name;
}

// Whether the record of this identity is a one-time appointment whose time has come: one
// that its announcement took away, as far as a sync can tell.
bool hasHappened(const std::string& identity, const std::string& now) {
  const auto fields = appointmentFields(identity);
  if (!fields || fields->kind != AppointmentKind::kOneTime) return false;
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d", fields->year, fields->month,
                fields->day, fields->hour, fields->minute);
  return std::string(stamp) <= now;
}

bool holdsIdentity(const std::vector<std::string>& records, const std::string& identity) {
  return std::any_of(records.begin(), records.end(),
                     [&](const std::string& record) { return recordIdentity(record) == identity; });
}

// The records of these entries that the list still holds.
std::vector<std::string> recordsOf(const std::vector<UidEntry>& entries,
                                   const std::vector<std::string>& records) {
  std::vector<std::string> held;
  for (const auto& entry : entries) {
    if (entry.identity.empty()) continue;
    for (const auto& record : records) {
      if (recordIdentity(record) == entry.identity &&
          std::find(held.begin(), held.end(), record) == held.end()) {
        held.push_back(record);
        break;
      }
    }
  }
  return held;
}

// What a sync did, for its messages.
struct SyncCounts {
  AddedEvents fromDirectory;
  size_t removedFromList = 0;  // records whose files were deleted from DIR
  size_t filesWritten = 0;
  size_t filesRemoved = 0;
  bool leftOut = false;
};

class Sync {
 public:
  Sync(fs::path directory, std::string shown, const ImportRules& rules, Encoding::Form form,
       int64_t clock, CommandResult& result)
      : directory_(std::move(directory)),
        shown_(std::move(shown)),
        rules_(rules),
        form_(form),
        clock_(clock),
        result_(result) {}

  void run(std::vector<std::string>& records, StoredUids& uids) {
    std::set<std::string> unreadable;
    const std::vector<CalendarFileNow> files = readDirectory(directory_, unreadable);
    for (const auto& name : unreadable) {
      say("cannot read " + name + " in " + shown_ + "; it is left as it is");
      counts_.leftOut = true;
    }
    std::set<std::string> present;
    for (const auto& file : files) present.insert(file.name);
    for (const auto& name : unreadable) present.insert(name);
    takeDeletedFiles(present, records, uids);
    for (const auto& file : files) takeFile(file, records, uids);
    writeNewRecords(records, uids, present);
  }

  const SyncCounts& counts() const { return counts_; }

 private:
  void say(std::string message) { result_.messages.push_back(std::move(message)); }

  // The entries of a file, taken out of `uids`.
  std::vector<UidEntry> takeEntries(StoredUids& uids, const std::string& file) {
    std::vector<UidEntry> taken;
    std::erase_if(uids.entries, [&](const UidEntry& entry) {
      if (entry.file != file) return false;
      taken.push_back(entry);
      return true;
    });
    return taken;
  }

  // Files deleted from DIR since the last sync: their records go.
  void takeDeletedFiles(const std::set<std::string>& present, std::vector<std::string>& records,
                        StoredUids& uids) {
    std::set<std::string> gone;
    for (const auto& entry : uids.entries) {
      if (!entry.file.empty() && present.count(entry.file) == 0) gone.insert(entry.file);
    }
    for (const auto& file : gone) {
      const std::vector<std::string> held = recordsOf(takeEntries(uids, file), records);
      deleteRecords(records, held);
      counts_.removedFromList += held.size();
    }
  }

  // One file of DIR, new, changed or as it was at the last sync.
  void takeFile(const CalendarFileNow& file, std::vector<std::string>& records, StoredUids& uids) {
    std::vector<UidEntry> entries;
    for (const auto& entry : uids.entries) {
      if (entry.file == file.name) entries.push_back(entry);
    }
    const bool unchanged =
        !entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const UidEntry& e) {
          return e.version == file.version;
        });
    // What K took away since: a one-time record that came due (its event happened), or a
    // record that the user removed.
    bool removedInList = false;
    for (auto& entry : uids.entries) {
      if (entry.file != file.name || entry.identity.empty() ||
          holdsIdentity(records, entry.identity)) {
        continue;
      }
      if (hasHappened(entry.identity, rules_.now)) {
        entry.identity.clear();  // the file stays; its event gives no record again
      } else {
        removedInList = true;
      }
    }
    if (unchanged) {
      if (!removedInList) return;
      // Removed in K: the file goes, and the other records of its event with it.
      std::error_code error;
      if (!fs::remove(directory_ / file.name, error) || error) {
        say("cannot remove " + file.name + " from " + shown_ + ": " + error.message());
        counts_.leftOut = true;
        return;
      }
      const std::vector<std::string> held = recordsOf(takeEntries(uids, file.name), records);
      deleteRecords(records, held);
      ++counts_.filesRemoved;
      return;
    }
    // New in DIR, or changed there since the last sync: taken by the import's rules. An
    // event that gave records before replaces them only where it changed (addEvent finds
    // them by its UID), so that its records keep their stamps.
    CalendarImport calendar = importCalendar(file.text, rules_);
    if (!calendar.refused.empty()) {
      say("skipped " + file.name + ": " + calendar.refused);
      counts_.leftOut = true;
      deleteRecords(records, recordsOf(takeEntries(uids, file.name), records));
      uids.entries.push_back({fileUid(file.name), "", file.name, file.version});
      return;
    }
    if (removedInList) {
      for (const auto& event : calendar.events) {
        say("\"" + event.summary + "\" changed in " + shown_ +
            " and was removed in K: the calendar's version is kept");
      }
    }
    const bool known = !entries.empty();
    const size_t addedBefore = counts_.fromDirectory.added;
    const size_t replacedBefore = counts_.fromDirectory.replaced;
    std::set<std::string> uidsOfFile;
    bool tookAll = true;
    for (CalendarEvent& event : calendar.events) {
      if (sayLeftOut(event, result_.messages)) counts_.leftOut = true;
      if (event.uid.empty()) event.uid = fileUid(file.name);
      uidsOfFile.insert(event.uid);
      const size_t leftBefore = counts_.fromDirectory.noRoom + counts_.fromDirectory.notHeld;
      addEvent(event, records, form_, uids, {file.name, file.version}, counts_.fromDirectory,
               result_.messages);
      if (counts_.fromDirectory.noRoom + counts_.fromDirectory.notHeld != leftBefore) {
        tookAll = false;
      }
    }
    // What the file held before and holds no more goes; what it still holds is of this
    // version now.
    std::vector<std::string> stale;
    std::erase_if(uids.entries, [&](const UidEntry& entry) {
      if (entry.file != file.name) return false;
      const bool held = !entry.identity.empty() && holdsIdentity(records, entry.identity);
      if (uidsOfFile.count(entry.uid) == 0 && held) stale.push_back(entry.identity);
      return uidsOfFile.count(entry.uid) == 0 || !held;
    });
    for (const auto& identity : stale) {
      std::erase_if(records,
                    [&](const std::string& record) { return recordIdentity(record) == identity; });
      ++counts_.removedFromList;
    }
    for (auto& entry : uids.entries) {
      if (entry.file == file.name) entry.version = file.version;
    }
    // An event that gave no record is kept, so that why is said once; but not while some
    // of the file found no room, or a list that could not hold it, so that it is taken
    // when there is room, or the list is in a form that holds it.
    if (tookAll) {
      for (const auto& uid : uidsOfFile) {
        const bool kept =
            std::any_of(uids.entries.begin(), uids.entries.end(),
                        [&](const UidEntry& e) { return e.uid == uid && e.file == file.name; });
        if (!kept) uids.entries.push_back({uid, "", file.name, file.version});
      }
    } else {
      std::erase_if(uids.entries,
                    [&](const UidEntry& e) { return e.file == file.name && e.identity.empty(); });
    }
    if (known && counts_.fromDirectory.added != addedBefore) {
      // Records of a file that was in step before are its changes, not new appointments.
      counts_.fromDirectory.added = addedBefore;
      if (counts_.fromDirectory.replaced == replacedBefore) ++counts_.fromDirectory.replaced;
    }
  }

  // Records of the list that no file of DIR holds: new in K, each written as a file.
  void writeNewRecords(const std::vector<std::string>& records, StoredUids& uids,
                       std::set<std::string>& present) {
    // How many records of each identity DIR holds, so that a record stored twice gets two.
    std::map<std::string, size_t> held;
    for (const auto& entry : uids.entries) {
      if (!entry.file.empty() && !entry.identity.empty()) ++held[entry.identity];
    }
    std::map<std::string, size_t> seen;
    const Files directory(directory_);
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string identity(recordIdentity(records[i]));
      // A record that no event holds takes no file, so that it never stands for one of its
      // equals that has one.
      std::string why, saidLess;
      if (!eventCalendar(records[i], "", clock_, why, saidLess)) {
        say("line " + std::to_string(i + 1) + " of K_APT.DAT is not kept in " + shown_ + ": " +
            why);
        counts_.leftOut = true;
        continue;
      }
      const size_t equals = seen[identity]++;
      if (equals < held[identity]) continue;
      // A one-time record whose time has come is announced at K's next look, and its event
      // is over: a calendar gains nothing by it, and an import would leave it out as past.
      if (hasHappened(identity, rules_.now)) continue;
      std::string uid;
      for (const auto& entry : uids.entries) {
        if (entry.file.empty() && entry.identity == identity) uid = entry.uid;
      }
      if (uid.empty()) uid = exportUid(records[i], equals);
      auto calendar = eventCalendar(records[i], uid, clock_, why, saidLess);
      if (!saidLess.empty()) say("line " + std::to_string(i + 1) + " of K_APT.DAT: " + saidLess);
      const std::string name = fileNameFor(uid, present);
      const std::vector<std::string> lines = splitLines(*calendar);
      if (FileResult written = directory.rewrite(name, lines); !written) {
        say(written.error);
        counts_.leftOut = true;
        continue;
      }
      present.insert(name);
      uids.entries.push_back({uid, identity, name, versionOf(lines)});
      ++counts_.filesWritten;
    }
  }

  fs::path directory_;
  std::string shown_;  // DIR as the command line named it
  const ImportRules& rules_;
  Encoding::Form form_;  // the form K_APT.DAT is written in
  int64_t clock_;
  CommandResult& result_;
  SyncCounts counts_;
};

}  // namespace

CommandResult syncAppointments(const Files& here, const std::string& directory,
                               const ImportRules& rules, int64_t clock) {
  CommandResult result;
  fs::path path(directory);
  if (path.is_relative()) path = here.directory() / path;
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    result.messages.push_back("cannot sync with " + directory + ": it is no directory");
    result.status = kImportRefused;
    return result;
  }
  const std::string named = fs::weakly_canonical(fs::absolute(path), error).string();

  AppointmentLock lock(here);
  if (!lock.taken()) {
    result.messages.push_back(lock.failure().error + "; nothing is kept in step");
    result.status = kImportedPart;
    return result;
  }
  StoredAppointments list = currentAppointments(here, nullptr);
  if (!list.kept.empty()) {
    result.messages.push_back(list.kept + "; nothing is kept in step");
    result.status = kImportedPart;
    return result;
  }
  StoredUids uids = readUids(here);
  const StoredUids uidsBefore = uids;
  if (uids.directory != named) {
    // Another directory was kept in step before: this one starts afresh.
    std::erase_if(uids.entries, [](const UidEntry& entry) { return !entry.file.empty(); });
    uids.directory = named;
  }
  const std::vector<std::string> recordsBefore = list.records;
  Sync sync(path, directory, rules, here.writtenForm(list.encoding), clock, result);
  sync.run(list.records, uids);
  const SyncCounts& counts = sync.counts();
  bool failed =
      counts.leftOut || counts.fromDirectory.noRoom > 0 || counts.fromDirectory.notHeld > 0;
  if (list.records != recordsBefore) {
    if (FileResult saved = rewriteAppointments(here, list); !saved) {
      result.messages.push_back(saved.error + "; K_APT.DAT is not kept in step");
      result.status = kImportedPart;
      return result;
    }
  }
  if (uids != uidsBefore) {
    if (FileResult saved = rewriteUids(here, uids); !saved) {
      result.messages.push_back(saved.error);
      failed = true;
    }
  }
  const AddedEvents& added = counts.fromDirectory;
  if (added.noRoom > 0) {
    result.messages.push_back(counted(added.noRoom, "appointment") +
                              " not added: the list is full (" + std::to_string(kMaxAppointments) +
                              " appointments at most)");
  }
  if (added.added > 0) {
    result.messages.push_back(counted(added.added, "appointment") + " added to K_APT.DAT");
  }
  if (added.replaced > 0) {
    result.messages.push_back(counted(added.replaced, "event") + " changed in " + directory +
                              (added.replaced == 1 ? ": its records" : ": their records") +
                              " replaced");
  }
  if (counts.removedFromList + added.removed > 0) {
    result.messages.push_back(counted(counts.removedFromList + added.removed, "appointment") +
                              " removed from K_APT.DAT: gone from " + directory);
  }
  if (counts.filesWritten > 0) {
    result.messages.push_back(counted(counts.filesWritten, "file") + " written to " + directory);
  }
  if (counts.filesRemoved > 0) {
    result.messages.push_back(counted(counts.filesRemoved, "file") + " removed from " + directory);
  }
  result.status = failed ? kImportedPart : kImportedAll;
  return result;
}

}  // namespace orbloft
