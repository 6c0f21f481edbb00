#include "shell/shell.h"

#include "common/exit_status.h"
#include "shell/appointments/away_box.h"
#include "shell/appointments/away_reminder.h"
#include "shell/appointments/reminder_check.h"
#include "shell/appointments/screen_reminder.h"
#include "shell/clock_line.h"
#include "shell/dispatch.h"
#include "shell/menu_screen.h"
#include "shell/quit.h"
#include "shell/startup.h"

namespace orbloft {

namespace {

// Hangs the away reminder on the command processor for one run of the shell.
class WatchedCommands {
 public:
  WatchedCommands(CommandProcessor& commands, MinuteWatch& watch) : commands_(commands) {
    commands_.watchMinutes(&watch);
  }
  ~WatchedCommands() { commands_.watchMinutes(nullptr); }
  WatchedCommands(const WatchedCommands&) = delete;
  WatchedCommands& operator=(const WatchedCommands&) = delete;

 private:
  CommandProcessor& commands_;
};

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

// The idle cycle: what was announced while the user was away, then clock line, time stamp,
// reminder check, and a wait for a key until the clock line next changes. The function keys
// are selection keys only here. Runs until the shell ends or restarts; while one of the
// shell's own screens waits, `awayReminder` announces at each change of minute what falls due.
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

}  // namespace

int runShell(Platform& platform, const PrivateDirectory* handOffChannel) {
  NoAwayNotice notice;
  return runShell(platform, handOffChannel, notice, {});
}

int runShell(Platform& platform, const PrivateDirectory* handOffChannel, AwayNotice& notice,
             std::vector<std::string> announcedAway) {
  for (;;) {
    ShellState state;
    state.handOffChannel = handOffChannel;
    state.announcedAway = std::move(announcedAway);
    AwayReminder reminder(state, platform.files, platform.clock, notice);
    WatchedCommands watched(platform.commands, reminder);
    Outcome outcome = startUp(state, platform);
    // What K_BAT.BAT holds is left over from an earlier run unless this run wrote it.
    if (outcome == Outcome::kEnd) {
      return state.handOffFileWritten ? kStartUpStopped : kHandOffNotWritten;
    }
    if (outcome == Outcome::kKeepScreen) outcome = runMainLoop(state, platform, reminder);
    if (outcome == Outcome::kRestart) {
      // What the editor's run brought is shown by the menu of the new run.
      announcedAway = std::move(state.announcedAway);
      continue;
    }
    if (outcome == Outcome::kQuit) showQuitMessage(platform.screen);
    return state.handOffFileWritten ? kHandOffReady : kHandOffNotWritten;
  }
}

}  // namespace orbloft
