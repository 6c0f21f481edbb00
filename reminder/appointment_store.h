// The appointment store: K_APT.DAT, one record per line, persistence only. It reads the
// file whole or says why it must be kept as it is, tells whether the file changed since it
// was read (another session or program wrote it), and rewrites it. Every change of the
// appointments goes through changeAppointments(): under the lock, from the file as it
// stands, so that no two writers lose each other's changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "reminder/lock.h"

namespace orbloft {

inline constexpr std::string_view kAppointmentFile = "K_APT.DAT";
// Adding is refused while this many are stored.
inline constexpr int kMaxAppointments = 90;

// The most of K_APT.DAT that is read: far more than 90 records of any length.
inline constexpr size_t kLargestAppointmentFile = 1024 * 1024;
// The most of its lines that are read: far more than any real list, few enough that the
// reminder check over them all stays cheap at every second of the idle cycle.
inline constexpr size_t kMostAppointmentLines = 10000;
// Say why K_APT.DAT is not rewritten: it was cut, or it could not be read.
inline constexpr std::string_view kAppointmentFileTooLarge =
    "K_APT.DAT is too large; it is kept as it is";
inline constexpr std::string_view kAppointmentFileUnreadable =
    "K_APT.DAT cannot be read; it is kept as it is";
// A Ctrl-Z ended what was read, with records after it: the list lacks them.
inline constexpr std::string_view kAppointmentFileEndsEarly =
    "K_APT.DAT has data after a Ctrl-Z; kept as it is";

// What tells one state of a file from the next (a rewrite gives it a new inode, an edit in
// place a new size or modification time): its identity, or nothing while it is missing.
using FileStamp = std::optional<FileIdentity>;
// The stamp of the file of that DOS name as it is now.
FileStamp fileStampOf(const Files& files, std::string_view name);

// The appointments as read from K_APT.DAT at one moment.
struct StoredAppointments {
  // Every line of the file, in file order; empty for a missing file.
  std::vector<std::string> records;
  // Why the file must never be rewritten from `records`, or empty when it may be: it goes on
  // past what is read of it (the records hold only its beginning), or it is there but could
  // not be read at all.
  std::string kept;
  // The file as it was when read (or last written from these records).
  FileStamp stamp;
  // K_APT.ANN as it was when read: the announcements applied to `records` that the file
  // does not show (reminder/pending_announcements.h).
  FileStamp pendingStamp;
  // The form the file was read in, which a rewrite keeps; a missing file is written in the
  // form of new files.
  Encoding encoding{Encoding::kCp437, true};
};

// Reads every line of K_APT.DAT, in file order. A file edited to hold more than 90 records
// is still read whole, so that the next rewrite keeps all of it. A file larger than is read
// is kept as far as it was read, and marked kept; so is a file that is there but cannot be
// read (a file the user may not read, a directory, a FIFO), which gives no records. The
// announcements that the file could not be changed to show (K_APT.ANN) are applied.
StoredAppointments readAppointments(const Files& files);

// Whether K_APT.DAT (or K_APT.ANN) is no longer the file that `stored` was read from.
bool changedSince(const Files& files, const StoredAppointments& stored);

// Rewrites K_APT.DAT from the records, one line each, and takes the new file's stamp; a file
// marked kept is left as it is, and the rewrite fails saying why. K_APT.ANN then keeps only
// what the file written does not show.
FileResult rewriteAppointments(const Files& files, StoredAppointments& stored);

// The appointments as they stand, for a writer under the lock: `known` itself when there is
// one and the file is still the one it was read from or written as (its records then hold
// any change whose rewrite failed, or all there is of a file that is kept), else the file
// read again.
StoredAppointments currentAppointments(const Files& files, const StoredAppointments* known);

// A change of the appointments: edits the records as they stand in the file and returns
// whether anything changed (nothing is written when not).
using AppointmentChange = std::function<bool(std::vector<std::string>& records)>;

// Makes one change of K_APT.DAT as one writer: takes the lock, takes the appointments as
// they stand now (currentAppointments, from what `stored` holds), applies `change` to their
// records, rewrites the file and releases the lock. `stored` receives the records as they
// now stand (as changed, even when the rewrite failed). The
// result is the failed lock or rewrite, if any: a lock that another writer held for all of
// `patience` changes nothing and leaves `stored` as it was; one that can never be had (the
// lock file cannot serve) writes nothing and leaves `stored` as changed; a file marked kept
// is never rewritten.
FileResult changeAppointments(const Files& files, const AppointmentChange& change,
                              StoredAppointments& stored,
                              std::chrono::milliseconds patience = kLockPatience);

}  // namespace orbloft
