/*
 * Keeps announcements that the appointment file does not show yet, and lays them over records held
 * in memory. readPending and rewritePending turn the list into lines of stamp, tab and escaped
 * identity and back. applyPending and notShownBy match records by identity and share one test,
 * outdatedBy, so what the first would still change in a record is just what the second keeps as
 * pending.
 */
#include "reminder/pending_announcements.h"

#include <algorithm>
#include <filesystem>

#include "reminder/appointment_record.h"
#include "reminder/appointment_uids.h"

namespace orbloft {

namespace {

// Far more than 90 records.
inline constexpr ReadLimits kPendingLimits{.bytes = 1024 * 1024, .lines = 10000};

// The announcement of a record of that identity, if `pending` holds one.
const PendingAnnouncement* pendingOf(const std::vector<PendingAnnouncement>& pending,
                                     std::string_view identity) {
  // The first match wins; addPending keeps one entry for an identity, so a list built through it
  // has no second. The pointer is into `pending` and holds only while that vector is unchanged.
  for (const auto& announcement : pending) {
    if (announcement.identity == identity) return &announcement;
  }
  return nullptr;
}

// Whether the record is announced as `announcement` has it: a one-time record is then to be
// taken as deleted, a periodic one as stamped at it.
bool outdatedBy(std::string_view record, const PendingAnnouncement& announcement) {
  // A one-time record that has been announced should be gone, so its mere presence makes it
  // outdated.
  if (!hasPeriodicLayout(record)) return true;
  // Stamps are digits from year down to minute, so comparing them as text compares the times:
  // 198805170930 is before 198805180930. An equal stamp is not outdated, so applying the same
  // announcement twice changes nothing more.
  return record.substr(0, periodic::kStampLength) < announcement.stamp;
}

}  // namespace

bool pendingFileThere(const Files& files) {
  // With an error code the check does not throw; a failed one counts as no file.
  std::error_code error;
  return std::filesystem::exists(files.directory() / std::string(kPendingFile), error);
}

std::vector<PendingAnnouncement> readPending(const Files& files) {
  std::vector<PendingAnnouncement> pending;
  if (!pendingFileThere(files)) return pending;
  auto file = files.read(kPendingFile, kPendingLimits, TextForm::kAsStored);
  if (!file) return pending;
  for (const auto& line : file->lines) {
    const size_t tab = line.find('\t');
    // A line whose first tab does not come right after a full-length stamp is skipped, as is one
    // without a tab; the other lines still count.
    if (tab != static_cast<size_t>(periodic::kStampLength)) continue;
    pending.push_back(
        {unescapedField(std::string_view(line).substr(tab + 1)), line.substr(0, tab)});
  }
  return pending;
}

FileResult rewritePending(const Files& files, const std::vector<PendingAnnouncement>& pending) {
  std::vector<std::string> lines;
  for (const auto& announcement : pending) {
    lines.push_back(announcement.stamp + "\t" + escapedField(announcement.identity));
  }
  return files.rewrite(kPendingFile, lines);
}

void applyPending(std::vector<std::string>& records,
                  const std::vector<PendingAnnouncement>& pending) {
  if (pending.empty()) return;
  std::vector<std::string> applied;
  for (auto& record : records) {
    const PendingAnnouncement* announcement = pendingOf(pending, recordIdentity(record));
    if (announcement == nullptr || !outdatedBy(record, *announcement)) {
      // Records that stay keep their order; an outdated one-time record matches neither branch and
      // so drops out.
      applied.push_back(std::move(record));
    } else if (hasPeriodicLayout(record)) {
      setLastAlertStamp(record, announcement->stamp);
      applied.push_back(std::move(record));
    }
  }
  records = std::move(applied);
}

std::vector<PendingAnnouncement> notShownBy(const std::vector<PendingAnnouncement>& pending,
                                            const std::vector<std::string>& records) {
  std::vector<PendingAnnouncement> left;
  for (const auto& announcement : pending) {
    // An announcement counts as shown when no record is left for it to change, which includes the
    // case where its record is no longer in the list at all.
    const bool shown = std::none_of(records.begin(), records.end(), [&](const std::string& r) {
      return recordIdentity(r) == announcement.identity && outdatedBy(r, announcement);
    });
    if (!shown) left.push_back(announcement);
  }
  return left;
}

void addPending(std::vector<PendingAnnouncement>& pending, std::string_view record,
                std::string_view stamp) {
  const std::string identity(recordIdentity(record));
  // The earlier entry is removed whatever its stamp, so the new one replaces it even if it is not
  // later.
  std::erase_if(pending, [&](const PendingAnnouncement& p) { return p.identity == identity; });
  pending.push_back({identity, std::string(stamp)});
}

}  // namespace orbloft
