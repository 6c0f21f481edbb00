// K_APT.ANN, beside K_APT.DAT and K_APT.JRN: the announcements that K_APT.DAT could not be
// changed to show (the file is read-only, or kept as it is because it was not read whole),
// each as the appointment's identity (recordIdentity) and the minute it was announced. The
// list is read with them applied, a one-time appointment as deleted and a periodic one as
// stamped that minute, so that no session or later run announces the same occurrence
// again; a rewrite of K_APT.DAT, which then holds them, leaves out what it took. Written
// under the lock of the appointment files, safely, as they are; in printable ASCII (others
// as %XX), so that it reads back byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kPendingFile = "K_APT.ANN";

struct PendingAnnouncement {
  std::string identity;  // recordIdentity of the record announced
  std::string stamp;     // YYYYMMDDHHMM, the minute of the announcement
  friend bool operator==(const PendingAnnouncement&, const PendingAnnouncement&) = default;
};

// What K_APT.ANN holds; none for a missing file (or one that cannot be read).
std::vector<PendingAnnouncement> readPending(const Files& files);
// Whether K_APT.ANN is there (its name as the programs write it).
bool pendingFileThere(const Files& files);
// Rewrites K_APT.ANN.
FileResult rewritePending(const Files& files, const std::vector<PendingAnnouncement>& pending);

// The records as the announcements have left them: a one-time record announced taken out,
// a periodic one given the minute of its announcement as its last-alert stamp, where that
// is later than its own.
void applyPending(std::vector<std::string>& records,
                  const std::vector<PendingAnnouncement>& pending);

// What of `pending` the records do not show yet: the announcements of records that are
// among them as announced (a one-time one still there, a periodic one stamped before its
// announcement).
std::vector<PendingAnnouncement> notShownBy(const std::vector<PendingAnnouncement>& pending,
                                            const std::vector<std::string>& records);

// `pending` with the announcement of `record` at `stamp` in place of any earlier one of it.
void addPending(std::vector<PendingAnnouncement>& pending, std::string_view record,
                std::string_view stamp);

}  // namespace orbloft
