#include "shell/shell.h"

#include "common/hand_off.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace orbloft {

int runShell(Platform& platform) {
  for (;;) {
    ShellState state;
    // What K_BAT.BAT holds is left over from an earlier run unless this run wrote it.
    if (!startUp(state, platform)) {
      return state.handOffFileWritten ? kStartUpStopped : kHandOffNotWritten;
    }
    Outcome outcome = runMainLoop(state, platform);
    if (outcome == Outcome::kRestart) continue;
    return state.handOffFileWritten ? kHandOffReady : kHandOffNotWritten;
  }
}

}  // namespace orbloft
