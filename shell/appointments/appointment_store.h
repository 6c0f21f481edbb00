// The appointment store: K_APT.DAT, one record per line, held in the appointment list.
#pragma once

#include "common/files.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr int kMaxAppointments = 90;

// Reads K_APT.DAT into the appointment list, in file order; a missing file gives an empty
// list. Lines beyond the list's 90 places are not taken.
void loadAppointments(ShellState& state, const Files& files);

}  // namespace orbloft
