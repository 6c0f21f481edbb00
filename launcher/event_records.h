// How the events of a calendar become records of the appointment list, for an import and
// for a sync alike: each appointment placed as the forms place theirs, none that is stored
// already (sameAppointment), none past the 90th; an event whose UID gave records before
// replaces them when it changed, and takes them away when it is cancelled. K_APT.UID's
// entries follow what the list holds.
#pragma once

#include <string>
#include <vector>

#include "common/text_encoding.h"
#include "reminder/appointment_uids.h"
#include "reminder/icalendar_import.h"

namespace orbloft {

// Says what was left out of an event or cut from it, one message each; whether anything
// was.
bool sayLeftOut(const CalendarEvent& event, std::vector<std::string>& messages);

// What adding the events did.
struct AddedEvents {
  size_t added = 0;     // appointments new in the list
  size_t replaced = 0;  // events whose records were replaced by their changed versions
  size_t removed = 0;   // records taken away, their events cancelled
  size_t stored = 0;    // appointments stored already
  size_t noRoom = 0;    // appointments not added: the list was full
  size_t notHeld = 0;   // appointments not added: K_APT.DAT's form lacks a character
  bool changed() const { return added > 0 || replaced > 0 || removed > 0; }
  // The counts, as the last messages of an import.
  void say(std::vector<std::string>& messages) const;
};

// Where the entries of the events go in K_APT.UID: a sync's file and its version, or
// nothing for an import.
struct EntrySource {
  std::string file;
  std::string version;
};

// Adds the appointments of `event` to `records`, by the rules above; the UID entries of
// its records are made with `source`, and only the entries of that source count as the
// records it gave before. An appointment whose note `form` (the form K_APT.DAT is written
// in) cannot hold is not added, so that the rest can be written. Says what was not added.
void addEvent(const CalendarEvent& event, std::vector<std::string>& records, Encoding::Form form,
              StoredUids& uids, const EntrySource& source, AddedEvents& counts,
              std::vector<std::string>& messages);

// The same for several events, from an import: and then the import's own entries whose
// records are gone (removed in K, or announced) are forgotten.
AddedEvents addEvents(const std::vector<CalendarEvent>& events, std::vector<std::string>& records,
                      Encoding::Form form, StoredUids& uids, std::vector<std::string>& messages);

// Why an appointment was not added for want of room.
inline constexpr std::string_view kListFull = "the list is full (90 appointments at most)";

// A count and its noun, "1 appointment", "2 appointments".
std::string counted(size_t count, std::string_view noun);

}  // namespace orbloft
