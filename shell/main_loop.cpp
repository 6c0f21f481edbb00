#include "shell/main_loop.h"

#include "shell/appointments/reminder_check.h"
#include "shell/clock_line.h"
#include "shell/dispatch.h"
#include "shell/menu_screen.h"

namespace orbloft {

namespace {

// The idle cycle: clock line, time stamp, reminder check, then a wait for a key until the
// clock line next changes. The function keys are selection keys only here.
Outcome idleCycle(ShellState& state, Platform& platform) {
  for (;;) {
    drawClockLine(state, platform);
    std::string stamp = timeStamp(platform.clock.now());
    if (auto alerted = checkReminders(state, platform, stamp)) return *alerted;
    auto key = platform.terminal.waitKey(untilNextSecond(platform.clock.now()));
    if (!key) continue;
    std::string selection = selectionKey(*key);
    if (selection == " ") continue;
    auto row = selectEntry(state, selection);
    if (!row) return Outcome::kKeepScreen;
    return dispatch(state, platform, state.entryLine(state.currentMenu, *row));
  }
}

}  // namespace

Outcome runMainLoop(ShellState& state, Platform& platform) {
  for (;;) {
    Outcome outcome;
    try {
      outcome = idleCycle(state, platform);
    } catch (const BackToMenu&) {
      outcome = Outcome::kShowMenu;
    }
    switch (outcome) {
      case Outcome::kShowMenu:
        returnToMenu(state, platform);
        break;
      case Outcome::kKeepScreen:
        break;
      case Outcome::kEnd:
      case Outcome::kRestart:
        return outcome;
    }
  }
}

}  // namespace orbloft
