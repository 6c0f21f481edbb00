/*
 * Keeps the shell's list in step with the file and changes the file through changeAppointments.
 * Each change is a callback that edits the records handed to it, not the shell's own list, which
 * may be older. Messages due before long work are drawn and then sent with terminal.show(), since
 * the work would otherwise begin first. Both changes end in kBack or in what reportWriteFailure
 * returns.
 */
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

}  // namespace

// Picks 0 and 1 give column 26, pick 9 gives 26 + 4 = 30, and from pick 90 on the result stays at
// 26 + 45 = 71.
int progressBarColumn(size_t picked) {
  // A list longer than 92 records stops filling at the bar's last cell.
  return kBarColumn + static_cast<int>(std::min(picked / 2, static_cast<size_t>(kBarCells - 1)));
}

void loadAppointments(ShellState& state, const Files& files) {
  state.appointments = readAppointments(files);
}

void followAppointmentFile(ShellState& state, const Files& files) {
  if (changedSince(files, state.appointments)) loadAppointments(state, files);
}

std::optional<Outcome> refusedForCapacity(ShellState& state, Platform& platform) {
  followAppointmentFile(state, platform.files);
  // The list is refreshed first, so the count includes what other sessions added; a list exactly
  // at the maximum is already refused.
  if (state.appointments.records.size() < static_cast<size_t>(kMaxAppointments)) {
    return std::nullopt;
  }
  showStatus(state, platform.screen, aroundEnter(kCapacityStart, kCapacityEnd));
  return waitForEnter(state, platform);
}

Outcome addAppointment(ShellState& state, Platform& platform,
                       const AppointmentFields& appointment) {
  int filled = 0;
  const PlacingProgress progress{
      .fullSortBegins =
          [&] {
            announceWork(state, platform,
                         std::string(kSortingWithBar) + glyphText(kShade, kBarCells));
          },
      // The bar grows on the terminal as the sort goes.
      .picked =
          [&](size_t k) {
            const int column = progressBarColumn(k);
            platform.screen.printAt(kStatusRow, column, glyphText(kBlock));
            // Two picks share a cell, so the second draws the same block again and needs no
            // sending. The starting 0 lies left of the bar, which makes the first pick count as
            // new.
            if (column != filled) platform.terminal.show();  // a new cell of the bar
            filled = column;
          },
  };
  const FileResult saved = changeAppointments(
      platform.files,
      [&](std::vector<std::string>& records) {
        announceWork(state, platform, std::string(kSorting) + blanks(50));
        filled = 0;
        placeNewRecord(records, appointment, progress);
        // With its blanks this text is 70 characters, longer than the 68 of the bar message, so it
        // covers the filled bar.
        announceWork(state, platform, std::string(kUpdating) + blanks(33));
        return true;
      },
      state.appointments);
  return saved ? Outcome::kBack : reportWriteFailure(state, platform, saved);
}

Outcome removeMarked(ShellState& state, Platform& platform, const std::vector<bool>& marks) {
  std::vector<std::string> texts;
  const auto& records = state.appointments.records;
  // Marks go by position in the shell's list, so they become texts before the file is touched;
  // records beyond the end of a shorter `marks` count as unmarked.
  for (size_t i = 0; i < records.size() && i < marks.size(); ++i) {
    if (marks[i]) texts.push_back(records[i]);
  }
  const FileResult saved = changeAppointments(
      platform.files,
      [&](std::vector<std::string>& stored) {
        deleteRecords(stored, texts);
        return true;
      },
      state.appointments);
  return saved ? Outcome::kBack : reportWriteFailure(state, platform, saved);
}

}  // namespace orbloft
