// What the launcher makes of the way K ended: whether it goes on to K_BAT.BAT, and what it
// says on standard error, where K has not said why itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

struct ShellEnd {
  bool runHandOff = false;        // K_BAT.BAT holds what this run of K wrote
  bool restoreTerminal = false;   // K was killed and could not restore the terminal itself
  std::vector<std::string> said;  // the launcher's lines, without its name
};

// `waitStatus` as waitpid gives it, -1 when `shell` could not be started; `mainMenuThere`:
// whether K_MAIN.DAT is in the directory.
ShellEnd judgeShellEnd(int waitStatus, bool mainMenuThere, std::string_view shell);

}  // namespace orbloft
