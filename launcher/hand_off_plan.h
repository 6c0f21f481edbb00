// What the launcher does with the lines the shell left in K_BAT.BAT.
#pragma once

#include <string>
#include <vector>

namespace orbloft {

struct HandOffPlan {
  std::vector<std::string> commands;  // command lines to run, in order
  bool shellAgain = false;            // then start the shell again
};

// Empty lines run nothing; a line "K" starts the shell again once the lines before it have
// run (the shell writes a new K_BAT.BAT, so nothing after it is read).
HandOffPlan planHandOff(const std::vector<std::string>& lines);

}  // namespace orbloft
