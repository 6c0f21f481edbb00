#include "shell/shell.h"

#include "common/hand_off.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace orbloft {

int runShell(Platform& platform) {
  for (;;) {
    ShellState state;
    if (!startUp(state, platform)) return 0;
    Outcome outcome = runMainLoop(state, platform);
    if (outcome == Outcome::kRestart) continue;
    return state.handOffFileWritten ? 0 : kHandOffNotWritten;
  }
}

}  // namespace orbloft
