// "orbloft sync DIR": keeps DIR, a directory of calendar files with one event a file (as
// vdirsyncer and khal keep a calendar, each file named by its event's UID), in step with
// K_APT.DAT both ways, under the appointment lock:
// - a record added in K becomes a file (but a one-time record whose time has come, which
//   is over), a record removed in K's removal screen takes its file away; a one-time record
//   that its announcement took away leaves its file (the event happened), and a periodic
//   record's new stamp changes no file;
// - a file added or changed in DIR becomes or replaces its records by the import's rules
//   (launcher/event_records); a file deleted from DIR takes its records away;
// - what was in step at the last sync is kept in K_APT.UID (each file, the version of it
//   taken, the records it gave): when both sides changed one appointment since, the
//   calendar's version wins, and the sync says so.
// DIR's files are written before K_APT.DAT and K_APT.UID, so that a sync cut short anywhere
// is finished by the next one without doubling anything: a file that is not in K_APT.UID
// and gives what K_APT.DAT holds is taken as the file of those records.
#pragma once

#include <cstdint>
#include <string>

#include "common/files.h"
#include "launcher/calendar_commands.h"
#include "reminder/icalendar_import.h"

namespace orbloft {

// Keeps `directory` in step with K_APT.DAT in `here`; `clock` (seconds since 1970) is the
// DTSTAMP of the files written. Statuses as an import's: 0; 1 when something was left out
// or could not be written; 2 when DIR is no directory. Nothing is written when the lock
// cannot be had or K_APT.DAT cannot be read whole. A sync that finds nothing changed
// changes nothing and says nothing.
CommandResult syncAppointments(const Files& here, const std::string& directory,
                               const ImportRules& rules, int64_t clock);

}  // namespace orbloft
