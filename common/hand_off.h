// K_BAT.BAT, the hand-off file: what the shell leaves for the launcher to run after it.
// It holds one empty line (nothing to run), a command, or a command and the line K.
#pragma once

#include <string>
#include <vector>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kHandOffFile = "K_BAT.BAT";
// The line that starts the shell again.
inline constexpr std::string_view kShellCommand = "K";
// The shell's exit status when K_BAT.BAT could not be written: what it holds is left over
// from an earlier run and must not run again.
inline constexpr int kHandOffNotWritten = 3;

// Written at every start and before every hand-off, and read only by the launcher once the
// shell has ended: a crash loses nothing that matters, so it is not flushed to the disk.
inline FileResult writeHandOff(const Files& files, const std::vector<std::string>& lines) {
  return files.rewrite(kHandOffFile, lines, Flush::kLeftToSystem);
}

}  // namespace orbloft
