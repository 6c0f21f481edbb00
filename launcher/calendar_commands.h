// "orbloft export [FILE]" and "orbloft import FILE": the appointments of K_APT.DAT in a
// directory out to and in from an iCalendar file, without a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "reminder/icalendar_import.h"

namespace orbloft {

// What a command did: its exit status, what goes to standard output (the calendar of an
// export without FILE) and the lines for standard error (without the program's name).
struct CommandResult {
  int status = 0;
  std::string output;
  std::vector<std::string> messages;
};

// Exit statuses of an import: everything added (or stored already); something skipped or
// not added; the command line or FILE wrong.
inline constexpr int kImportedAll = 0;
inline constexpr int kImportedPart = 1;
inline constexpr int kImportRefused = 2;

// Writes the appointments of K_APT.DAT in `here` as one calendar: to `file` (rewritten
// safely) or, without one, as the output. `now` (seconds since 1970) is the export's
// DTSTAMP. Records that no event holds are left out and counted. Status 0, or 1 when
// K_APT.DAT cannot be read whole or FILE cannot be written.
CommandResult exportAppointments(const Files& here, const std::optional<std::string>& file,
                                 int64_t now);

// Adds the events of `file` that a record can hold to K_APT.DAT in `here`, taken by
// `rules` (reminder/icalendar_import), under the rules of an add from the forms: each
// sorted into the list, none past the 90th record, none that is stored already, the file
// rewritten safely, and nothing written when K_APT.DAT could not be read whole. An event
// imported before (by its UID, kept in K_APT.UID) and changed since replaces its records.
// Every event left out is named with its reason, and so is every note cut; the status is
// kImportedPart whenever anything was.
CommandResult importAppointments(const Files& here, const std::string& file,
                                 const ImportRules& rules);

}  // namespace orbloft
