// The printed Appointment Listing (key P of the selection menu): every appointment as the
// listing shows it, under a header with the date and time, 49 to a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr size_t kPrintedPerPage = 49;
inline constexpr size_t kPrintoutHeaderLines = 7;

// The seven header lines of a printed page, dated "MM-DD-YYYY" "HH:MM:SS".
std::vector<std::string> printoutHeader(std::string_view date, std::string_view time);

// Asks for the printer to be made ready, then prints the list; a printer failure stops the
// printout with "Printer error." on the status row. kBack to the selection prompt, or the
// way out taken at a wait (Esc, Ctrl-\).
Outcome printAppointments(ShellState& state, Platform& platform);

}  // namespace orbloft
