// The Appointment Listing: the stored appointments 15 to a page inside the appointment
// frame, for reading (list mode) or with a cursor to mark and remove them (remove mode).
#pragma once

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

enum class ListingMode { kList, kRemove };

inline constexpr int kRecordsPerPage = 15;

// Shows the listing on the blanked menu area until Enter or Alt-M; in remove mode, Enter
// removes the marked appointments and saves the list. The listing is blanked after, and
// kBack returned. A way out (Esc, Ctrl-\) is returned as it is, and removes nothing.
Outcome runListing(ShellState& state, Platform& platform, ListingMode mode);

}  // namespace orbloft
