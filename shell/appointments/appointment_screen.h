// What the appointment screens share: text at a place, the status row (row 22 from column
// 4, inside the appointment frame below its separator, where the reminder says what it
// does and what went wrong), the wait for one of a few keys, and the report of a file that
// could not be written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/files.h"
#include "common/keys.h"
#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr int kStatusRow = 22;
inline constexpr int kStatusColumn = 4;
// Columns 4 to 77: the status row stops short of the frame's right side.
inline constexpr int kStatusWidth = 74;

// Writes the text on the status row in the appointment colours, in place of all that stood
// there: the rest of the row, up to the frame, is blanked.
void showStatus(ShellState& state, Screen& screen, std::string_view text);

// Waits, the clock line running, until one of the keys or a way out (Esc, Ctrl-\) is
// pressed, and returns it; other keys are ignored.
Key waitForOneOf(ShellState& state, Platform& platform, std::initializer_list<Key> wanted);

// Waits, the clock line running, for Enter: kBack, or the way out taken instead.
Outcome waitForEnter(ShellState& state, Platform& platform);

// Why a file could not be written, as a sentence for the screen: "Cannot write K_APT.DAT:
// No space left on device".
std::string writeFailureText(const FileResult& failure);

// Says on the status row that a file could not be written, and waits for Enter (kBack, or
// the way out taken). What the shell holds in memory is kept; the next change writes the
// file again.
Outcome reportWriteFailure(ShellState& state, Platform& platform, const FileResult& failure);

}  // namespace orbloft
