#include "shell/appointments/store_updates.h"

#include <algorithm>

#include "common/glyphs.h"
#include "reminder/appointment_record.h"
#include "reminder/sort_keys.h"
#include "shell/appointments/appointment_screen.h"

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

// Says on the status row what is being done, and sends it before the work.
void announceWork(ShellState& state, Platform& platform, std::string_view text) {
  showStatus(state, platform.screen, text);
  platform.terminal.show();
}

// Puts the record just appended at the end in its place: an insertion when the others are
// in order, else the full sort with its progress bar, which grows on the terminal as the
// sort goes.
void restoreOrder(ShellState& state, Platform& platform, std::vector<std::string>& records) {
  announceWork(state, platform, std::string(kSorting) + blanks(50));
  const size_t others = records.size() - 1;
  if (inOrder(records, others)) {
    const size_t place = insertionPlace(records, others, records.back());
    std::rotate(records.begin() + static_cast<std::ptrdiff_t>(place), records.end() - 1,
                records.end());
    return;
  }
  announceWork(state, platform, std::string(kSortingWithBar) + repeated(kShade, kBarCells));
  int filled = 0;
  const std::vector<size_t> order = sortedOrder(records, [&](size_t k) {
    const int column = progressBarColumn(k);
    platform.screen.printAt(kStatusRow, column, std::string(1, kBlock));
    if (column != filled) platform.terminal.show();  // a new cell of the bar
    filled = column;
  });
  std::vector<std::string> sorted;
  sorted.reserve(records.size());
  for (size_t index : order) sorted.push_back(std::move(records[index]));
  records = std::move(sorted);
}

}  // namespace

int progressBarColumn(size_t picked) {
  // A list longer than 92 records stops filling at the bar's last cell.
  return kBarColumn + static_cast<int>(std::min(picked / 2, static_cast<size_t>(kBarCells - 1)));
}

StoredAppointments storedOf(const ShellState& state) {
  return {state.appointments, state.appointmentFileKept, state.appointmentFileStamp,
          state.appointmentFileEncoding};
}

void adopt(ShellState& state, StoredAppointments stored) {
  state.appointments = std::move(stored.records);
  state.appointmentFileKept = std::move(stored.kept);
  state.appointmentFileStamp = stored.stamp;
  state.appointmentFileEncoding = std::move(stored.encoding);
}

void loadAppointments(ShellState& state, const Files& files) {
  adopt(state, readAppointments(files));
}

void followAppointmentFile(ShellState& state, const Files& files) {
  if (changedSince(files, storedOf(state))) loadAppointments(state, files);
}

bool roomForAnother(ShellState& state, Platform& platform) {
  followAppointmentFile(state, platform.files);
  if (state.appointments.size() < static_cast<size_t>(kMaxAppointments)) return true;
  showStatus(state, platform.screen, aroundEnter(kCapacityStart, kCapacityEnd));
  waitForOneOf(state, platform, {keys::kEnter});
  return false;
}

void addAppointment(ShellState& state, Platform& platform, std::string record) {
  StoredAppointments stored = storedOf(state);
  const FileResult saved = changeAppointments(
      platform.files,
      [&](std::vector<std::string>& records) {
        records.push_back(record);
        restoreOrder(state, platform, records);
        announceWork(state, platform, std::string(kUpdating) + blanks(33));
        return true;
      },
      stored);
  adopt(state, std::move(stored));
  if (!saved) reportWriteFailure(state, platform, saved);
}

void removeMarked(ShellState& state, Platform& platform, const std::vector<bool>& marks) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < state.appointments.size() && i < marks.size(); ++i) {
    if (marks[i]) texts.push_back(state.appointments[i]);
  }
  StoredAppointments stored = storedOf(state);
  const FileResult saved = changeAppointments(
      platform.files,
      [&](std::vector<std::string>& records) {
        deleteRecords(records, texts);
        return true;
      },
      stored);
  adopt(state, std::move(stored));
  if (!saved) reportWriteFailure(state, platform, saved);
}

}  // namespace orbloft
