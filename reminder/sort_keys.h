// The order of the appointment list: each record's sort key, the two ways the list is put
// back in order after an add (an insertion, or the full sort of a disturbed list), and the
// one rule by which every add (a form, an import, a sync) places its new record.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reminder/appointment_record.h"

namespace orbloft {

// A one-time record sorts by its whole text; any other by its 50 columns from column 14
// (kind text, time, audible flag, note), so that a new last-alert stamp never moves it.
std::string_view sortKey(std::string_view record);

// Whether keys are compared in the list's order: character by character by code, a key
// that is a prefix of another coming first.
bool sortsBefore(std::string_view a, std::string_view b);

// Whether the first `count` records are in order.
bool inOrder(const std::vector<std::string>& records, size_t count);

// Where a new record goes among records that are in order: the place of the first record
// whose key is greater than its own, or the end.
size_t insertionPlace(const std::vector<std::string>& records, size_t count,
                      std::string_view newRecord);

// The full sort: the indexes of the records in their new order, found by picking again and
// again the first record of smallest key among those not yet taken. `picked(k)` is told
// after the k-th pick (from 0), for the progress bar.
std::vector<size_t> sortedOrder(const std::vector<std::string>& records,
                                const std::function<void(size_t)>& picked = {});

// What placing a new record tells those who show its progress: that the full sort begins,
// and each of its picks (from 0), for the progress bar. An insertion tells nothing.
struct PlacingProgress {
  std::function<void()> fullSortBegins;
  std::function<void(size_t)> picked;
};

// Adds a new appointment to the list in its place, as every add does: its line appended as
// the last record, then moved to where its key goes when the records before it are in
// order, else the whole list put in order by the full sort (a list written out of order by
// other means).
void placeNewRecord(std::vector<std::string>& records, const AppointmentFields& appointment,
                    const PlacingProgress& progress = {});

}  // namespace orbloft
