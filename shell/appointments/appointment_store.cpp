/*
 * Loads, changes, orders and saves the appointment list. addAppointment appends the record,
 * restores the order and then saves; restoreOrder counts on that append, since it takes the last
 * record as the new one. If loading could not take in the whole file, state.appointmentFileKept
 * holds the reason, and saveAppointments then refuses to write, so that the file is not replaced
 * by an incomplete list.
 */
#include "shell/appointments/appointment_store.h"

#include <algorithm>

#include "common/glyphs.h"
#include "shell/appointments/appointment_record.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/sort_keys.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kSorting = "Sorting appointments...";
inline constexpr std::string_view kSortingWithBar = "Sorting appointments: ";
inline constexpr std::string_view kUpdating = "Updating appointment reminder list...";
inline constexpr std::string_view kCapacityStart =
    "Appt max=90; Remove some before adding more.  Hit ";
inline constexpr std::string_view kCapacityEnd = " to continue...";

// The progress bar of the full sort: 46 cells from column 26, one filled per two records.
inline constexpr int kBarColumn = 26;
inline constexpr int kBarCells = 46;

// Puts the record just appended at the end in its place: an insertion when the others are
// in order, else the full sort with its progress bar.
void restoreOrder(ShellState& state, Screen& screen) {
  auto& records = state.appointments;
  showStatus(state, screen, std::string(kSorting) + blanks(50));
  // The list must not be empty here, or the subtraction would wrap; addAppointment has just
  // appended a record.
  const size_t others = records.size() - 1;
  if (inOrder(records, others)) {
    const size_t place = insertionPlace(records, others, records.back());
    // Moves the last record to its place and shifts those from there on by one: A, B, D, C with
    // place 2 becomes A, B, C, D.
    std::rotate(records.begin() + static_cast<std::ptrdiff_t>(place), records.end() - 1,
                records.end());
    return;
  }
  showStatus(state, screen, std::string(kSortingWithBar) + repeated(kShade, kBarCells));
  const std::vector<size_t> order = sortedOrder(records, [&](size_t k) {
    printAt(screen, kStatusRow, progressBarColumn(k), std::string(1, kBlock));
  });
  std::vector<std::string> sorted;
  sorted.reserve(records.size());
  // The moves wait until the sort is done, since it reads the records throughout. Each index
  // occurs once in the order, so no record is moved twice.
  for (size_t index : order) sorted.push_back(std::move(records[index]));
  records = std::move(sorted);
}

}  // namespace

// Picks 0 and 1 give column 26, 2 and 3 give 27, and 90 and above stay at 71.
int progressBarColumn(size_t picked) {
  // A list longer than 92 records stops filling at the bar's last cell.
  return kBarColumn + static_cast<int>(std::min(picked / 2, static_cast<size_t>(kBarCells - 1)));
}

void loadAppointments(ShellState& state, const Files& files) {
  auto file = files.read(kAppointmentFile,
                         {.bytes = kLargestAppointmentFile, .lines = kMostAppointmentLines});
  state.appointments = file ? std::move(file->lines) : std::vector<std::string>{};
  state.appointmentFileKept.clear();
  if (file && file->dataAfterEnd) {
    state.appointmentFileKept = kAppointmentFileEndsEarly;
  } else if (file && file->cut) {
    state.appointmentFileKept = kAppointmentFileTooLarge;
  } else if (!file && files.find(kAppointmentFile)) {
    // Reached when the read failed although the file is there. A file that is not found leaves the
    // reason empty, so saving stays allowed.
    state.appointmentFileKept = kAppointmentFileUnreadable;
  }
}

FileResult saveAppointments(const ShellState& state, const Files& files) {
  if (!state.appointmentFileKept.empty()) return {false, state.appointmentFileKept};
  return files.rewrite(kAppointmentFile, state.appointments);
}

bool roomForAnother(ShellState& state, Platform& platform) {
  if (state.appointments.size() < static_cast<size_t>(kMaxAppointments)) return true;
  showStatus(state, platform.screen,
             std::string(kCapacityStart) + std::string(kEnterSymbol) + std::string(kCapacityEnd));
  waitForOneOf(state, platform, {keys::kEnter});
  return false;
}

void addAppointment(ShellState& state, Platform& platform, std::string record) {
  state.appointments.push_back(std::move(record));
  restoreOrder(state, platform.screen);
  showStatus(state, platform.screen, std::string(kUpdating) + blanks(33));
  if (FileResult saved = saveAppointments(state, platform.files); !saved) {
    reportWriteFailure(state, platform, saved);
  }
}

void setLastAlertStamp(std::string& record, std::string_view stamp) {
  if (record.size() < static_cast<size_t>(periodic::kStampLength)) {
    record.resize(periodic::kStampLength, ' ');
  }
  record.replace(0, periodic::kStampLength, stamp.substr(0, periodic::kStampLength));
}

void deleteMarked(std::vector<std::string>& records, const std::vector<bool>& marks) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < records.size(); ++i) {
    // An index beyond the end of marks counts as unmarked. The kept records stay in their order,
    // so a sorted list needs no new sort.
    if (i >= marks.size() || !marks[i]) kept.push_back(std::move(records[i]));
  }
  records = std::move(kept);
}

}  // namespace orbloft
