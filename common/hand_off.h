// K_BAT.BAT, the hand-off file: what the shell leaves for the launcher to run after it.
// It holds one empty line (nothing to run), a command, or a command and the line K. The
// contract between the two is the shell's exit status (common/exit_status.h).
#pragma once

#include <string>
#include <vector>

#include "common/files.h"
#include "common/private_directory.h"

namespace orbloft {

inline constexpr std::string_view kHandOffFile = "K_BAT.BAT";
// The line that starts the shell again.
inline constexpr std::string_view kShellCommand = "K";

// The environment variable that the launcher sets (to 1) for the K it runs. A K that finds
// it unset was started by a person, and the launcher takes its place, so that what it
// hands over is run.
inline constexpr const char* kLauncherMark = "ORBLOFT_LAUNCHER";

// The environment variable that the launcher sets for the K it runs, naming the descriptor
// (a number) by which that K inherits a private directory of the launcher's session: K
// writes what it hands over into a K_BAT.BAT there as well, and the launcher runs that
// copy. Two sessions in one directory thus never run each other's hand-off, nor lose
// theirs to the other K's start-up; and since the directory is reached only through the
// descriptor, no one can swap another in its place. K takes the variable out of its own
// environment at once and closes the descriptor on every exec, so no command it runs
// inherits either.
inline constexpr const char* kHandOffChannel = "ORBLOFT_HAND_OFF";

// How much of K_BAT.BAT the launcher reads: far more than the shell ever writes; a file
// past it is damaged and nothing in it is run.
inline constexpr ReadLimits kHandOffLimits{.bytes = 65536, .lines = 1000, .lineLength = 4096};

// Written at every start and before every hand-off, and read only by the launcher once the
// shell has ended: a crash loses nothing that matters, so it is not flushed to the disk.
inline FileResult writeHandOff(const Files& files, const std::vector<std::string>& lines) {
  return files.rewrite(kHandOffFile, lines, Flush::kLeftToSystem);
}
// The same, and first into the launcher's channel when it gave one: the launcher runs what
// the channel holds, and anything outside the system that reads K_BAT.BAT finds it there as
// ever.
inline FileResult writeHandOff(const Files& files, const PrivateDirectory* channel,
                               const std::vector<std::string>& lines) {
  if (channel != nullptr) {
    if (FileResult written = channel->rewrite(kHandOffFile, lines); !written) return written;
  }
  return writeHandOff(files, lines);
}

// Leaves K_BAT.BAT holding one empty line, nothing to run. It is rewritten only when it holds
// anything else: every run that hands nothing over leaves it so already, and a rewrite is
// the one write of a start, which replaces the old file (a disk that discards freed blocks
// at once makes that wait for the disk, before the menu is shown).
inline FileResult resetHandOff(const Files& files) {
  if (files.holds(kHandOffFile, {""})) return {};
  return writeHandOff(files, {""});
}
// The same for the launcher's channel: the launcher empties it before it starts K, so
// only a restart of K after a hand-off that could not be written whole finds anything there.
inline FileResult resetHandOff(const Files& files, const PrivateDirectory* channel) {
  if (channel != nullptr && channel->has(kHandOffFile) && !channel->holds(kHandOffFile, {""})) {
    if (FileResult reset = channel->rewrite(kHandOffFile, {""}); !reset) return reset;
  }
  return resetHandOff(files);
}

}  // namespace orbloft
