#include "shell/main_loop.h"

#include "shell/appointments/away_box.h"
#include "shell/appointments/reminder_check.h"
#include "shell/appointments/screen_reminder.h"
#include "shell/clock_line.h"
#include "shell/dispatch.h"
#include "shell/menu_screen.h"

namespace orbloft {

namespace {

// The idle cycle: what was announced while the user was away, then clock line, time stamp,
// reminder check, and a wait for a key until the clock line next changes. The function keys are
// selection keys only here.
Outcome idleCycle(ShellState& state, Platform& platform, Platform& screens) {
  if (!state.announcedAway.empty()) {
    // Taken before it is shown: a way out of the box never shows it again.
    std::vector<std::string> announced = std::move(state.announcedAway);
    state.announcedAway.clear();
    showAwayBox(state, platform, announced);
    return Outcome::kShowMenu;
  }
  for (;;) {
    drawClockLine(state, platform);
    std::string stamp = timeStamp(platform.clock.now());
    if (auto alerted = checkReminders(state, platform, stamp)) return *alerted;
    // The clock line shows the minute, and the reminder checks the minute: the idle wait
    // sleeps until the next change of minute and wakes for nothing else.
    auto key = platform.terminal.waitKey(untilNextMinute(platform.clock.now()));
    if (!key) continue;
    clearMenuNotice(state, platform.screen);
    std::string selection = selectionKey(*key);
    if (selection == " ") continue;
    auto row = selectEntry(state, selection);
    if (!row) return Outcome::kKeepScreen;
    return dispatch(state, platform, screens, state.entryLine(state.currentMenu, *row));
  }
}

}  // namespace

Outcome runMainLoop(ShellState& state, Platform& platform, MinuteWatch& awayReminder) {
  ScreenReminderTerminal screensTerminal(platform.terminal, platform.clock, awayReminder);
  Platform screens = platform.withTerminal(screensTerminal);
  for (;;) {
    Outcome outcome;
    try {
      outcome = idleCycle(state, platform, screens);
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
