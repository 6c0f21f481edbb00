#include "shell/main_loop.h"

#include "shell/appointments/away_box.h"
#include "shell/appointments/reminder_check.h"
#include "shell/appointments/screen_reminder.h"
#include "shell/clock_line.h"
#include "shell/dispatch.h"
#include "shell/menu_screen.h"

namespace orbloft {

namespace {

// What the menu does after a screen or an entry: the menu again (drawn anew, or as it
// stands), or the end of this run of the shell, which the caller acts on.
bool endsTheRun(ShellState& state, Platform& platform, Outcome outcome) {
  switch (outcome) {
    case Outcome::kBack:
    case Outcome::kShowMenu:
      returnToMenu(state, platform);
      return false;
    case Outcome::kKeepScreen:
      return false;
    case Outcome::kEnd:
    case Outcome::kQuit:
    case Outcome::kRestart:
      return true;
  }
  return true;
}

}  // namespace

// The idle cycle: what was announced while the user was away, then clock line, time stamp,
// reminder check, and a wait for a key until the clock line next changes. The function keys
// are selection keys only here.
Outcome runMainLoop(ShellState& state, Platform& platform, MinuteWatch& awayReminder) {
  ScreenReminderTerminal screensTerminal(platform.terminal, platform.clock, awayReminder);
  Platform screens = platform.withTerminal(screensTerminal);
  for (;;) {
    Outcome outcome = Outcome::kKeepScreen;
    if (!state.announcedAway.empty()) {
      // Taken before it is shown: a way out of the box never shows it again.
      std::vector<std::string> announced = std::move(state.announcedAway);
      state.announcedAway.clear();
      outcome = showAwayBox(state, platform, announced);
    } else {
      drawClockLine(state, platform);
      const std::string stamp = timeStamp(platform.clock.now());
      if (auto alerted = checkReminders(state, platform, stamp)) {
        outcome = *alerted;
      } else if (auto key = platform.terminal.waitKey(untilNextMinute(platform.clock.now()))) {
        // The clock line shows the minute, and the reminder checks the minute: the idle wait
        // sleeps until the next change of minute and wakes for nothing else.
        if (*key == keys::kQuit) return Outcome::kQuit;
        clearMenuNotice(state, platform.screen);
        const std::string selection = selectionKey(*key);
        if (selection == " ") continue;
        if (auto row = selectEntry(state, selection)) {
          outcome = dispatch(state, platform, screens, state.entryLine(state.currentMenu, *row));
        }
      }
    }
    if (endsTheRun(state, platform, outcome)) return outcome;
  }
}

}  // namespace orbloft
