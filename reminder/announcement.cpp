#include "reminder/announcement.h"

#include "common/menu_file.h"
#include "reminder/appointment_record.h"
#include "reminder/due_tests.h"
#include "reminder/journal.h"

namespace orbloft {

namespace {

// The text without the blanks at its ends.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Announces the record at `index`: journals it (unless `journal` is null) and stamps or
// deletes it in `records`; the rewrite is the caller's.
Announcement announceAt(const Files* journal, const Encoding& encoding,
                        std::vector<std::string>& records, size_t index, std::string_view now) {
  Announcement announcement;
  announcement.record = records[index];
  announcement.journalLine = journalLine(announcement.record, now);
  announcement.text = announcementText(announcement.record);
  announcement.audible = isAudible(announcement.record);
  if (journal != nullptr) {
    if (FileResult logged = appendJournal(*journal, announcement.journalLine, encoding); !logged) {
      announcement.failures.push_back(logged);
    }
  }
  if (kindOf(announcement.record) == AppointmentKind::kOneTime) {
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    setLastAlertStamp(records[index], now);
  }
  return announcement;
}

// Announces `record` in `run.after` when it is there and due; at most once.
void announceIfDue(const Files* journal, AnnouncementRun& run, std::string_view record,
                   std::string_view now) {
  auto& records = run.after.records;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i] != record || !isDue(records[i], now)) continue;
    run.announced.push_back(announceAt(journal, run.after.encoding, records, i, now));
    break;
  }
}

// Rewrites K_APT.DAT after the announcements; a failure belongs to each of them.
void rewriteAfter(const Files& files, AnnouncementRun& run) {
  if (run.announced.empty()) return;
  if (FileResult saved = rewriteAppointments(files, run.after); !saved) {
    for (auto& announcement : run.announced) announcement.failures.push_back(saved);
  }
}

}  // namespace

std::string whatIsDue(std::string_view record) {
  // Up to the minute's second digit.
  if (hasPeriodicLayout(record)) return columns(record, periodic::kKindText, periodic::kMinute + 1);
  return columns(record, one_time::kMonth, one_time::kMinute + 1);
}

std::string announcementText(std::string_view record) {
  return std::string(trimmed(whatIsDue(record))) + ": " + std::string(trimmed(noteOf(record)));
}

AnnouncementRun announceRecord(const Files& files, std::string_view record, std::string_view now,
                               std::chrono::milliseconds patience,
                               const StoredAppointments* known) {
  AnnouncementRun run;
  AppointmentLock lock(files, patience);
  if (!lock.taken()) {
    run.lock = lock.failure();
    // Another writer is at work, or the program is ending: the next check decides.
    if (lock.busy()) return run;
    // The lock can never be had here (the lock file cannot serve, or none can be made): the
    // alert is made all the same, writing nothing, so that the appointment is not lost from
    // sight; the change stays in the caller's list, which stands for the file while the file
    // is unchanged, and the lock's failure is said with it.
    run.after = currentAppointments(files, known);
    announceIfDue(nullptr, run, record, now);
    for (auto& announcement : run.announced) announcement.failures.push_back(run.lock);
    return run;
  }
  run.after = currentAppointments(files, known);
  announceIfDue(&files, run, record, now);
  rewriteAfter(files, run);
  return run;
}

AnnouncementRun announceAllDue(const Files& files, std::string_view now,
                               std::chrono::milliseconds patience) {
  AnnouncementRun run;
  // Without a list there is nothing to announce, and no lock file is made for it.
  if (!files.find(kAppointmentFile)) return run;
  AppointmentLock lock(files, patience);
  if (!lock.taken()) {
    run.lock = lock.failure();
    return run;
  }
  run.after = readAppointments(files);
  if (!run.after.kept.empty()) {
    run.refused = {false, run.after.kept};
    return run;
  }
  auto& records = run.after.records;
  for (size_t i = 0; i < records.size();) {
    if (!isDue(records[i], now)) {
      ++i;
      continue;
    }
    const bool deleted = kindOf(records[i]) == AppointmentKind::kOneTime;
    run.announced.push_back(announceAt(&files, run.after.encoding, records, i, now));
    if (!deleted) ++i;  // a deleted record's place holds the next one
  }
  rewriteAfter(files, run);
  return run;
}

}  // namespace orbloft
