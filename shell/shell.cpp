#include "shell/shell.h"

#include "common/exit_status.h"
#include "shell/appointments/away_reminder.h"
#include "shell/main_loop.h"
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
