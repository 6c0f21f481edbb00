// The one lock of the appointment files: every change of K_APT.DAT or K_APT.JRN, in any
// program or session, is made while holding it, so that each change starts from the file as
// the one before left it. It is an flock on K_APT.LCK beside them, a file that is created
// once and never rewritten, so a rewrite's rename never replaces what is locked. The lock
// is held only for a change: read, apply, rewrite, release; never across a key wait.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kLockFile = "K_APT.LCK";
// How long a writer waits for another to finish before its write fails.
inline constexpr std::chrono::milliseconds kLockPatience{2000};

class AppointmentLock {
 public:
  // Takes the lock of the appointment files in the files' directory, waiting up to
  // `patience` (0: one try) while another holds it, unless the program is asked to end
  // meanwhile. Only a regular file, opened without following a link, is the lock; a missing
  // one is made (never through a link). A lock file that is anything else, or that can be
  // neither opened nor made (a directory that takes no new file, a read-only file system, a
  // file the user may not open), is a lock not taken: no change is made without it.
  explicit AppointmentLock(const Files& files, std::chrono::milliseconds patience = kLockPatience);
  ~AppointmentLock();
  AppointmentLock(const AppointmentLock&) = delete;
  AppointmentLock& operator=(const AppointmentLock&) = delete;

  // False when the lock was not had: the change must not be made, and `failure()` says why
  // in words for a status row.
  bool taken() const { return fd_ >= 0; }
  // Not had for now: another writer held it all the time the writer waited, or the program
  // was asked to end meanwhile. Else a lock not taken can never be had as things stand (the
  // lock file cannot serve).
  bool busy() const { return busy_; }
  // The failed write of a lock not taken; a success for one taken.
  FileResult failure() const;

 private:
  int fd_ = -1;
  bool busy_ = false;
  std::string failure_;
};

// The words of a write that failed because another session held the lock.
inline constexpr std::string_view kLockBusy = "K_APT.DAT in use by another session; not written";
// The words of one that failed because the program was asked to end while it waited.
inline constexpr std::string_view kLockGivenUp = "K_APT.DAT not written: the program is ending";
// Those of a lock file that cannot serve: "K_APT.LCK cannot be locked: REASON; not written".
std::string lockFileFailure(std::string_view reason);

}  // namespace orbloft
