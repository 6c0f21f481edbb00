// The shell's side of the appointment store: its list follows K_APT.DAT (read again
// whenever another session or program changed the file), and each change is made through
// the store under the lock, with what the status row says meanwhile: the capacity prompt
// before a form, the sorting messages and progress bar of an add, the removal.
#pragma once

#include <vector>

#include "common/files.h"
#include "common/platform.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// Reads K_APT.DAT into the appointment list (readAppointments): at start-up, and whenever
// the file changed since.
void loadAppointments(ShellState& state, const Files& files);
// Reads K_APT.DAT again when it is no longer the file the list was read from.
void followAppointmentFile(ShellState& state, const Files& files);

// The capacity check before a form opens, on the list as the file now stands: nothing when
// there is room for one more; otherwise it says so on the status row, waits for Enter and
// returns kBack, or the way out taken there.
std::optional<Outcome> refusedForCapacity(ShellState& state, Platform& platform);

// Adds a finished appointment to K_APT.DAT as it now stands, in its place there
// (placeNewRecord, with the sorting messages and, for a disturbed list, the progress bar on
// the status row, each sent to the terminal before the work), then rewrites it; a failed
// write is reported on the status row, after the lock is released. kBack, or the way out
// taken at the report.
Outcome addAppointment(ShellState& state, Platform& platform, const AppointmentFields& appointment);

// Removes the records of the list whose marks are set from K_APT.DAT as it now stands (the
// same texts, wherever they are there now) and rewrites it; a failed write is reported.
// kBack, or the way out taken at the report.
Outcome removeMarked(ShellState& state, Platform& platform, const std::vector<bool>& marks);

// The column of the progress bar that the full sort fills after its k-th pick (from 0):
// one cell per two records, from column 26, stopping at the bar's last cell, column 71.
int progressBarColumn(size_t picked);

}  // namespace orbloft
