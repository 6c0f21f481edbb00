// What the launcher does with the lines the shell left in K_BAT.BAT.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/files.h"

namespace orbloft {

struct HandOffPlan {
  std::vector<std::string> commands;  // command lines to run, in order
  bool shellAgain = false;            // then start the shell again
};

// Empty lines run nothing; a line "K" starts the shell again once the lines before it have
// run (the shell writes a new K_BAT.BAT, so nothing after it is read).
HandOffPlan planHandOff(const std::vector<std::string>& lines);

// The plan of K_BAT.BAT as it stands, or why nothing in it is to run: it cannot be read
// (missing, not a regular file), or it is far longer than the shell writes it (damaged).
struct HandOffReading {
  std::optional<HandOffPlan> plan;
  std::string problem;  // "cannot be read", "is damaged (...)"
};
HandOffReading readHandOff(const Files& files);
// The same for K_BAT.BAT's lines as read (as stored, within kHandOffLimits), or nothing when
// it could not be read.
HandOffReading readHandOff(const std::optional<FileLines>& file);

}  // namespace orbloft
