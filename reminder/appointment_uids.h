// K_APT.UID, beside K_APT.DAT: which records came from which calendar event, by the event's
// UID, so that an event changed in its calendar replaces its record instead of adding one;
// and, for `orbloft sync DIR`, what was in step at the last sync: each file of DIR, the
// version of it that was taken, and the records it gave. K_APT.DAT keeps its own format.
// Written under the appointment lock, as K_APT.DAT is, and safely (a crash leaves the old
// file or the new one).
//
// A record is named here by its identity (recordIdentity: without the last-alert stamp, so
// an announcement does not change it). Every field is written in printable ASCII, others
// as %XX, so the file reads back byte for byte whatever its reader's form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kUidFile = "K_APT.UID";

struct UidEntry {
  // The event's UID.
  std::string uid;
  // The identity of a record it gave; empty for an event that gave none (a sync keeps
  // those, so that it says why once).
  std::string identity;
  // A sync's own: the file of the directory the event is in, and the version of that file
  // that was taken (a fingerprint of its bytes). Empty for an import.
  std::string file;
  std::string version;
  friend bool operator==(const UidEntry&, const UidEntry&) = default;
};

struct StoredUids {
  // The directory that a sync last kept in step (as given), or empty.
  std::string directory;
  std::vector<UidEntry> entries;
  friend bool operator==(const StoredUids&, const StoredUids&) = default;
};

// What K_APT.UID holds; nothing for a missing or unreadable file (what it said is then
// found again: a record that an event gives again is stored already).
StoredUids readUids(const Files& files);

// Rewrites K_APT.UID.
FileResult rewriteUids(const Files& files, const StoredUids& uids);

// The field as written: printable ASCII but for "%", the rest as %XX; and back.
std::string escapedField(std::string_view field);
std::string unescapedField(std::string_view field);

}  // namespace orbloft
