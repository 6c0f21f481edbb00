/*
 * Turns calendar events into changes of the record list and of the UID entries that tie records to
 * events. An event is first traced through its entries to the records it gave before; then those
 * are taken away, left alone, or deleted and its appointments placed anew. The list, the entries,
 * the counts and the messages are all changed in the caller's hands, and nothing is written to
 * disk here.
 */
#include "launcher/event_records.h"

#include <algorithm>

#include "common/utf8.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "reminder/sort_keys.h"

namespace orbloft {

namespace {

// The index of the first record that is one appointment with `line`, among those not yet
// taken, or the end.
size_t findSame(const std::vector<std::string>& records, const std::string& line,
                const std::vector<bool>& taken) {
  // Places past the end of `taken` count as free, so an empty `taken` searches the whole list.
  for (size_t i = 0; i < records.size(); ++i) {
    if ((i >= taken.size() || !taken[i]) && sameAppointment(records[i], line)) return i;
  }
  return records.size();
}

}  // namespace

// Zero takes the plural too. The noun must be one that only adds an s.
std::string counted(size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

bool sayLeftOut(const CalendarEvent& event, std::vector<std::string>& messages) {
  bool said = false;
  if (!event.leftOut.empty()) {
    messages.push_back("skipped \"" + event.summary + "\": " + event.leftOut);
    said = true;
  }
  for (const auto& cut : event.cuts) {
    messages.push_back("\"" + event.summary + "\": " + cut);
    said = true;
  }
  return said;
}

void AddedEvents::say(std::vector<std::string>& messages) const {
  if (noRoom > 0) {
    messages.push_back(counted(noRoom, "appointment") + " not added: the list is full (" +
                       std::to_string(kMaxAppointments) + " appointments at most)");
  }
  if (stored > 0) messages.push_back(counted(stored, "appointment") + " stored already");
  if (replaced > 0) {
    messages.push_back(counted(replaced, "event") + " changed in the calendar: " +
                       (replaced == 1 ? "its records" : "their records") + " replaced");
  }
  if (removed > 0) {
    messages.push_back(counted(removed, "appointment") + " removed: cancelled in the calendar");
  }
  // Said even when the count is 0. notHeld has no line among these, because addEvent has already
  // named each such appointment.
  messages.push_back(counted(added, "appointment") + " added to K_APT.DAT");
}

void addEvent(const CalendarEvent& event, std::vector<std::string>& records, Encoding::Form form,
              StoredUids& uids, const EntrySource& source, AddedEvents& counts,
              std::vector<std::string>& messages) {
  // The records that the event's UID gave before, as the list holds them now: by an
  // import's entries for an import, by the entries of the same file for a sync, so that
  // neither takes the other's records, nor one file another's.
  auto ours = [&](const UidEntry& entry) {
    return entry.uid == event.uid && entry.file == source.file;
  };
  std::vector<std::string> known;
  if (!event.uid.empty()) {
    for (const auto& entry : uids.entries) {
      if (!ours(entry) || entry.identity.empty()) continue;
      for (const auto& record : records) {
        // Each entry brings in at most one record, the first of its identity that `known` lacks.
        // Whole records are compared, so of two identical ones only one gets in.
        if (recordIdentity(record) == entry.identity &&
            std::find(known.begin(), known.end(), record) == known.end()) {
          known.push_back(record);
          break;
        }
      }
    }
  }
  auto forget = [&] { std::erase_if(uids.entries, ours); };
  if (event.cancelled) {
    // With none of its records left in the list, a cancelled event counts as nothing and its
    // entries stay as they are.
    if (known.empty()) return;
    deleteRecords(records, known);
    counts.removed += known.size();
    forget();
    return;
  }
  if (!known.empty()) {
    // Unchanged: every appointment it gives is one of its records, and no record is left.
    std::vector<bool> matched(known.size(), false);
    // Equal numbers and a partner for each appointment together mean that no record is left over.
    // `matched` keeps one record from serving twice: for records A, B and appointments A, A, the
    // first takes index 0, the second gets 2, the end, and the event counts as changed.
    bool same = known.size() == event.appointments.size();
    for (const auto& appointment : event.appointments) {
      if (!same) break;
      const size_t at = findSame(known, appointmentLine(appointment), matched);
      if (at == known.size()) {
        same = false;
      } else {
        matched[at] = true;
      }
    }
    if (same) {
      counts.stored += event.appointments.size();
      return;
    }
    // The old records go first, so that they neither pass for stored ones nor take up room: in a
    // list of 90, an event changing its only record leaves 89, and the new one fits.
    deleteRecords(records, known);
    forget();
    ++counts.replaced;
  }
  for (const auto& appointment : event.appointments) {
    const std::string line = appointmentLine(appointment);
    std::string identity;
    // Looked for before the tests of room and characters, so that a full list does not refuse what
    // it already holds. The identity is taken from the record as held, which need not be written
    // as `line` is.
    if (const size_t at = findSame(records, line, {}); at < records.size()) {
      ++counts.stored;
      identity = std::string(recordIdentity(records[at]));
    } else if (records.size() >= static_cast<size_t>(kMaxAppointments)) {
      ++counts.noRoom;
      messages.push_back("not added \"" + event.summary + "\": " + std::string(kListFull));
      continue;
    } else if (auto missing = firstNotHeld(appointment.note, form)) {
      ++counts.notHeld;
      messages.push_back("not added \"" + event.summary + "\": " + std::string(kAppointmentFile) +
                         " is in CP437, which has no " + utf8Of(*missing));
      continue;
    } else {
      placeNewRecord(records, appointment);
      // A changed event counts once, under `replaced`: one that goes from 1 record to 2 adds 1
      // there and nothing here.
      if (known.empty()) ++counts.added;
      identity = std::string(recordIdentity(line));
    }
    // Refused appointments have left the loop's turn by now, so an entry is made only for a record
    // that the list holds.
    if (!event.uid.empty()) {
      const UidEntry entry{event.uid, identity, source.file, source.version};
      if (std::find(uids.entries.begin(), uids.entries.end(), entry) == uids.entries.end()) {
        uids.entries.push_back(entry);
      }
    }
  }
}

AddedEvents addEvents(const std::vector<CalendarEvent>& events, std::vector<std::string>& records,
                      Encoding::Form form, StoredUids& uids, std::vector<std::string>& messages) {
  AddedEvents counts;
  // The empty source marks the entries as an import's. The clean-up below goes by that and spares
  // a sync's entries, even those whose records are gone.
  for (const auto& event : events) addEvent(event, records, form, uids, {}, counts, messages);
  std::erase_if(uids.entries, [&](const UidEntry& entry) {
    return entry.file.empty() &&
           std::none_of(records.begin(), records.end(), [&](const std::string& record) {
             return recordIdentity(record) == entry.identity;
           });
  });
  return counts;
}

}  // namespace orbloft
