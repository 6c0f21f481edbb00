// The appointment store: K_APT.DAT, one record per line, held in the appointment list in
// the order of the sort keys. The list in memory is the authority: after every change the
// whole file is rewritten from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr std::string_view kAppointmentFile = "K_APT.DAT";
// Adding is refused while this many are stored.
inline constexpr int kMaxAppointments = 90;

// The most of K_APT.DAT that is read: far more than 90 records of any length.
inline constexpr size_t kLargestAppointmentFile = 1024 * 1024;
// The most of its lines that are read: far more than any real list, few enough that the
// reminder check over them all stays cheap at every second of the idle cycle.
inline constexpr size_t kMostAppointmentLines = 10000;
// Say why K_APT.DAT is not rewritten: it was cut, or it could not be read.
inline constexpr std::string_view kAppointmentFileTooLarge =
    "K_APT.DAT is too large; it is kept as it is";
inline constexpr std::string_view kAppointmentFileUnreadable =
    "K_APT.DAT cannot be read; it is kept as it is";
// A Ctrl-Z ended what was read, with records after it: the list lacks them.
inline constexpr std::string_view kAppointmentFileEndsEarly =
    "K_APT.DAT has data after a Ctrl-Z; kept as it is";

// Reads every line of K_APT.DAT into the appointment list, in file order; a missing file
// gives an empty list. A file edited to hold more than the list's 90 places is still read
// whole, so that the next rewrite keeps all of it. A file larger than the shell reads is
// kept as far as it was read, and marked kept; so is a file that is there but cannot be
// read (a file the user may not read, a directory, a FIFO), which gives an empty list.
void loadAppointments(ShellState& state, const Files& files);

// Rewrites K_APT.DAT from the list, one line a record; a file marked kept at start-up is
// left as it is, and the save fails saying why.
FileResult saveAppointments(const ShellState& state, const Files& files);

// The capacity check before a form opens: true when there is room for one more; otherwise
// says so on the status row and waits for Enter.
bool roomForAnother(ShellState& state, Platform& platform);

// Appends a finished record, puts the list back in order (with the sorting messages and,
// for a disturbed list, the progress bar on the status row) and saves it; a failed save is
// reported on the status row.
void addAppointment(ShellState& state, Platform& platform, std::string record);

// The column of the progress bar that the full sort fills after its k-th pick (from 0):
// one cell per two records, from column 26, stopping at the bar's last cell, column 71.
int progressBarColumn(size_t picked);

// Gives a periodic record a new last-alert stamp, its columns 1-12.
void setLastAlertStamp(std::string& record, std::string_view stamp);

// Removes the records whose marks are set, keeping the order of the rest.
void deleteMarked(std::vector<std::string>& records, const std::vector<bool>& marks);

}  // namespace orbloft
