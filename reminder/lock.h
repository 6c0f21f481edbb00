// The one lock of the appointment files: every change of K_APT.DAT or K_APT.JRN, in any
// program or session, is made while holding it, so that each change starts from the file as
// the one before left it. It is an flock on K_APT.LCK beside them, a file that is created
// once and never rewritten, so a rewrite's rename never replaces what is locked. The lock
// is held only for a change: read, apply, rewrite, release; never across a key wait.
#pragma once

#include <chrono>
#include <string_view>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kLockFile = "K_APT.LCK";
// How long a writer waits for another to finish before its write fails.
inline constexpr std::chrono::milliseconds kLockPatience{2000};

class AppointmentLock {
 public:
  // Takes the lock of the appointment files in the files' directory, waiting up to
  // `patience` (0: one try) while another holds it. A lock file that cannot be opened (a
  // directory that takes no new file, a read-only file system) is no lock at all: there the
  // change goes ahead and its own writes fail with their own words.
  explicit AppointmentLock(const Files& files, std::chrono::milliseconds patience = kLockPatience);
  ~AppointmentLock();
  AppointmentLock(const AppointmentLock&) = delete;
  AppointmentLock& operator=(const AppointmentLock&) = delete;

  // False when another writer held the lock all the time the writer waited: the change must
  // not be made, and `failure()` says so in words for a status row.
  bool taken() const { return !busy_; }
  // The failed write of a lock not taken.
  FileResult failure() const;

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// The words of a write that failed because another session held the lock.
inline constexpr std::string_view kLockBusy = "K_APT.DAT in use by another session; not written";

}  // namespace orbloft
