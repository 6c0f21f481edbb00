#include "reminder/appointment_store.h"

#include <sys/stat.h>

#include "reminder/pending_announcements.h"

namespace orbloft {

FileStamp fileStampOf(const Files& files, std::string_view name) {
  return files.identity(name);
}

StoredAppointments readAppointments(const Files& files) {
  StoredAppointments stored;
  // The stamp is taken first: a change made while the file is read then shows as a change
  // at the next look, and the file is read again.
  stored.stamp = fileStampOf(files, kAppointmentFile);
  auto file = files.read(kAppointmentFile,
                         {.bytes = kLargestAppointmentFile, .lines = kMostAppointmentLines});
  if (file) {
    stored.records = std::move(file->lines);
    stored.encoding = std::move(file->encoding);
  }
  if (file && file->dataAfterEnd) {
    stored.kept = kAppointmentFileEndsEarly;
  } else if (file && file->cut) {
    stored.kept = kAppointmentFileTooLarge;
  } else if (!file && files.find(kAppointmentFile)) {
    stored.kept = kAppointmentFileUnreadable;
  }
  if (pendingFileThere(files)) {
    stored.pendingStamp = fileStampOf(files, kPendingFile);
    applyPending(stored.records, readPending(files));
  }
  return stored;
}

bool changedSince(const Files& files, const StoredAppointments& stored) {
  if (fileStampOf(files, kAppointmentFile) != stored.stamp) return true;
  // Only a file that is there is looked for, by its own name, so that a directory without
  // one is not searched through at every look.
  const FileStamp pending =
      pendingFileThere(files) ? fileStampOf(files, kPendingFile) : FileStamp{};
  return pending != stored.pendingStamp;
}

FileResult rewriteAppointments(const Files& files, StoredAppointments& stored) {
  if (!stored.kept.empty()) return {false, stored.kept};
  FileResult written = files.rewrite(kAppointmentFile, stored.records, stored.encoding);
  if (!written) return written;
  stored.stamp = fileStampOf(files, kAppointmentFile);
  if (pendingFileThere(files)) {
    // What the file now shows is no longer pending.
    const std::vector<PendingAnnouncement> pending = readPending(files);
    const std::vector<PendingAnnouncement> left = notShownBy(pending, stored.records);
    if (left != pending) rewritePending(files, left);
    stored.pendingStamp = fileStampOf(files, kPendingFile);
  }
  return written;
}

StoredAppointments currentAppointments(const Files& files, const StoredAppointments* known) {
  if (known != nullptr && !changedSince(files, *known)) return *known;
  return readAppointments(files);
}

FileResult changeAppointments(const Files& files, const AppointmentChange& change,
                              StoredAppointments& stored, std::chrono::milliseconds patience) {
  AppointmentLock lock(files, patience);
  if (!lock.taken()) {
    // A lock that can never be had as things stand (the lock file cannot serve): the
    // change is kept in `stored` as a failed rewrite's is, and nothing is written.
    if (!lock.busy()) {
      stored = currentAppointments(files, &stored);
      change(stored.records);
    }
    return lock.failure();
  }
  stored = currentAppointments(files, &stored);
  if (!change(stored.records)) return {};
  return rewriteAppointments(files, stored);
}

}  // namespace orbloft
