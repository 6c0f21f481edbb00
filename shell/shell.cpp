#include "shell/shell.h"

#include "common/hand_off.h"
#include "shell/main_loop.h"
#include "shell/quit.h"
#include "shell/startup.h"

namespace orbloft {

int runShell(Platform& platform, const Files* handOffChannel) {
  QuitKeyTerminal terminal(platform.terminal);
  Platform shell{platform.screen,  terminal,          platform.clock,  platform.files,
                 platform.printer, platform.commands, platform.speaker};
  for (;;) {
    ShellState state;
    state.handOffChannel = handOffChannel;
    try {
      // What K_BAT.BAT holds is left over from an earlier run unless this run wrote it.
      if (!startUp(state, shell)) {
        return state.handOffFileWritten ? kStartUpStopped : kHandOffNotWritten;
      }
      if (runMainLoop(state, shell) == Outcome::kRestart) continue;
    } catch (const QuitRequested&) {
      showQuitMessage(platform.screen);
    }
    return state.handOffFileWritten ? kHandOffReady : kHandOffNotWritten;
  }
}

}  // namespace orbloft
