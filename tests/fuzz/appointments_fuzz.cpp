// K_APT.DAT as the shell reads it: every record through the kind tests, the due tests,
// the sort keys, the display and journal lines; then the shell at its menu with the
// reminder running, and the appointment menu, its listing and forms, driven by the keys.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "reminder/appointment_record.h"
#include "reminder/due_tests.h"
#include "reminder/journal.h"
#include "reminder/sort_keys.h"
#include "shell/appointments/display_line.h"
#include "shell/appointments/store_updates.h"
#include "shell/shell.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

constexpr std::array<std::string_view, 1> kFiles = {"K_APT.DAT"};
// A main menu whose A opens the appointment menu; the clock starts on 5-17-1988.
constexpr std::string_view kMainMenu =
    ".MENU          ROW 5   COL 24      2   0     3   4     2   1\r\n"
    "A   @APT       Appointments                       \r\n";
// Times at which every record is tested: around midnight, a month's and a year's end, a
// leap day, and the clock's start.
constexpr std::string_view kNows[] = {"198805171430", "198805170000", "198805312359",
                                      "198812312359", "198802291200", "000000000000"};
// The full sort is quadratic; the lists it sorts hold at most 91 records.
constexpr size_t kMostSorted = 100;

// Tests one record the ways the reminder and the listing do.
void checkRecord(const std::string& record) {
  (void)kindOf(record);
  (void)noteOf(record);
  (void)isAudible(record);
  (void)displayLine(record);
  for (std::string_view now : kNows) {
    (void)isDue(record, now);
    (void)journalLine(record, now);
  }
  // Its own last-alert stamp, as the idle cycle might build it.
  (void)isDue(record, columns(record, 1, 12));
  if (hasPeriodicLayout(record)) {
    std::string stamped = record;
    setLastAlertStamp(stamped, "198805171430");
    fuzz::require(hasPeriodicLayout(stamped), "a stamped record keeps its layout");
    fuzz::require(sortKey(stamped) == sortKey(record), "a new stamp never moves a record");
  }
}

// The list's order after the full sort and after an insertion.
void checkOrder(std::vector<std::string> records) {
  if (records.size() > kMostSorted) records.resize(kMostSorted);
  std::vector<size_t> order = sortedOrder(records);
  std::vector<size_t> sortedIndexes = order;
  std::sort(sortedIndexes.begin(), sortedIndexes.end());
  std::vector<size_t> all(records.size());
  std::iota(all.begin(), all.end(), 0);
  fuzz::require(sortedIndexes == all, "the full sort takes every record once");
  std::vector<std::string> sorted;
  for (size_t index : order) sorted.push_back(records[index]);
  fuzz::require(inOrder(sorted, sorted.size()), "the full sort puts the list in order");
  if (sorted.empty()) return;
  std::string newest = sorted.back();
  sorted.pop_back();
  sorted.insert(
      sorted.begin() + static_cast<std::ptrdiff_t>(insertionPlace(sorted, sorted.size(), newest)),
      newest);
  fuzz::require(inOrder(sorted, sorted.size()), "an insertion keeps the list in order");
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  fuzz::Input input(data, size, kFiles);
  if (input.file(0)) {
    for (Encoding::Form form : {Encoding::kCp437, Encoding::kUtf8}) {
      fuzz::checkRewrite(*input.file(0), input.typedLine(), form);
    }
  }
  test::TestRig rig;
  input.writeFiles(rig);
  rig.writeBytes("K_MAIN.DAT", kMainMenu);
  ShellState state;
  loadAppointments(state, rig.files);
  for (const auto& record : state.appointments.records) checkRecord(record);
  checkOrder(state.appointments.records);

  rig.clock.set(1988, 5, 17, 14, 29, 50);
  input.scriptKeys(rig.terminal);
  fuzz::runUntilSpent(rig, [](Platform& platform) { return runShell(platform); });
  return 0;
}
