#include "reminder/announcement.h"

#include "common/menu_file.h"
#include "reminder/appointment_record.h"
#include "reminder/due_tests.h"
#include "reminder/journal.h"
#include "reminder/pending_announcements.h"

namespace orbloft {

namespace {

// The text without the blanks at its ends.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text ends here; substr from npos would throw.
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

// Keeps the announcements in K_APT.ANN, for a K_APT.DAT that cannot show them.
FileResult keepPending(const Files& files, const std::vector<Announcement>& announced,
                       std::string_view now) {
  std::vector<PendingAnnouncement> pending = readPending(files);
  for (const auto& announcement : announced) addPending(pending, announcement.record, now);
  return rewritePending(files, pending);
}

// Rewrites K_APT.DAT after the announcements; a failure belongs to each of them. Where the
// file cannot be changed, the announcements are kept in K_APT.ANN instead, so that no
// session announces them again, and each says so.
void rewriteAfter(const Files& files, AnnouncementRun& run, std::string_view now) {
  if (run.announced.empty()) return;
  FileResult saved = rewriteAppointments(files, run.after);
  if (saved) return;
  FileResult kept = keepPending(files, run.announced, now);
  if (kept) run.after.pendingStamp = fileStampOf(files, kPendingFile);
  for (auto& announcement : run.announced) {
    announcement.failures.push_back(saved);
    announcement.failures.push_back(kept ? FileResult{false, std::string(kKeptUnchanged)} : kept);
  }
}

}  // namespace

std::string whatIsDue(std::string_view record) {
  // Up to the minute's second digit.
  if (hasPeriodicLayout(record)) return columns(record, periodic::kKindText, periodic::kMinute + 1);
  return columns(record, one_time::kMonth, one_time::kMinute + 1);
}

std::string announcementText(std::string_view record) {
  // The parts are trimmed separately and blanks inside them stay. A blank note still leaves the
  // colon and space at the end.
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
  rewriteAfter(files, run, now);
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
  auto& records = run.after.records;
  if (!run.after.kept.empty()) {
    // A file kept as it is cannot show what is announced: that goes into K_APT.ANN first,
    // and where it cannot, nothing is announced, or every run would announce it again.
    std::vector<Announcement> due;
    for (const auto& record : records) {
      if (isDue(record, now)) due.push_back({record, "", "", false, {}});
    }
    if (due.empty()) return run;
    if (FileResult kept = keepPending(files, due, now); !kept) {
      run.refused = {false, run.after.kept};
      return run;
    }
  }
  for (size_t i = 0; i < records.size();) {
    if (!isDue(records[i], now)) {
      ++i;
      continue;
    }
    const bool deleted = kindOf(records[i]) == AppointmentKind::kOneTime;
    run.announced.push_back(announceAt(&files, run.after.encoding, records, i, now));
    if (!deleted) ++i;  // a deleted record's place holds the next one
  }
  rewriteAfter(files, run, now);
  return run;
}

}  // namespace orbloft
