/*
 * Orders appointment records by a text key and puts a new one in its place. placeNewRecord first
 * asks inOrder whether the existing records are sorted; if so, insertionPlace finds one spot, and
 * otherwise sortedOrder ranks the whole list, new record included. Both ways compare through
 * sortKey and sortsBefore, and both leave records with equal keys in their earlier order.
 */
#include "reminder/sort_keys.h"

#include <algorithm>

#include "common/utf8.h"

namespace orbloft {

namespace {

inline constexpr size_t kPeriodicKeyLength = 50;

}  // namespace

std::string_view sortKey(std::string_view record) {
  // A one-time record is its own key; a periodic one is compared from its kind text on, so a new
  // last-alert stamp does not move it.
  if (!hasPeriodicLayout(record)) return record;
  // Its fixed fields are ASCII; the note's characters may be of any script.
  return firstCharacters(columnsFrom(record, periodic::kKindText), kPeriodicKeyLength);
}

bool sortsBefore(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char, so codes 128-255 come after the rest.
  return a.compare(b) < 0;
}

bool inOrder(const std::vector<std::string>& records, size_t count) {
  for (size_t i = 1; i < count && i < records.size(); ++i) {
    // Only a strictly smaller key breaks the order, so equal neighbours pass, as do lists of none
    // or one.
    if (sortsBefore(sortKey(records[i]), sortKey(records[i - 1]))) return false;
  }
  return true;
}

size_t insertionPlace(const std::vector<std::string>& records, size_t count,
                      std::string_view newRecord) {
  const std::string_view key = sortKey(newRecord);
  for (size_t i = 0; i < count && i < records.size(); ++i) {
    // The strict comparison puts a new record after its equals: B into A, B, B, D gives place 3.
    if (sortsBefore(key, sortKey(records[i]))) return i;
  }
  return count;
}

std::vector<size_t> sortedOrder(const std::vector<std::string>& records,
                                const std::function<void(size_t)>& picked) {
  // Each record's key is taken once: the picking compares every pair left, over and over.
  std::vector<std::string_view> keys;
  // The keys are views into `records`, which must stay unchanged until the order is complete.
  keys.reserve(records.size());
  for (const auto& record : records) keys.push_back(sortKey(record));
  std::vector<bool> taken(records.size(), false);
  std::vector<size_t> order;
  order.reserve(records.size());
  for (size_t k = 0; k < records.size(); ++k) {
    // The size stands for "none found yet"; each round has at least one record not taken, so it is
    // replaced before use.
    size_t smallest = records.size();
    for (size_t i = 0; i < records.size(); ++i) {
      if (taken[i]) continue;
      if (smallest == records.size() || sortsBefore(keys[i], keys[smallest])) {
        smallest = i;
      }
    }
    taken[smallest] = true;
    order.push_back(smallest);
    // The callback gets the number of the round, from 0, not the index of the record picked.
    if (picked) picked(k);
  }
  return order;
}

void placeNewRecord(std::vector<std::string>& records, const AppointmentFields& appointment,
                    const PlacingProgress& progress) {
  records.push_back(appointmentLine(appointment));
  const size_t others = records.size() - 1;
  if (inOrder(records, others)) {
    const size_t place = insertionPlace(records, others, records.back());
    // Turns the new record from the end into its place and shifts the later ones by one: A, C, D,
    // B with place 1 becomes A, B, C, D.
    std::rotate(records.begin() + static_cast<std::ptrdiff_t>(place), records.end() - 1,
                records.end());
    return;
  }
  if (progress.fullSortBegins) progress.fullSortBegins();
  std::vector<std::string> sorted;
  sorted.reserve(records.size());
  // The order is complete before the first record is moved out, and holds each index once, so no
  // record is moved twice.
  for (size_t index : sortedOrder(records, progress.picked)) {
    sorted.push_back(std::move(records[index]));
  }
  records = std::move(sorted);
}

}  // namespace orbloft
