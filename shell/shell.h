// The menu shell K: from start-up through the main loop (the idle cycle at the menu, which
// keeps the clock line and the reminder alive, and the selection and dispatch of the keys
// pressed there) to the end of the program.
#pragma once

#include <string>
#include <vector>

#include "common/away_notice.h"
#include "common/platform.h"
#include "common/private_directory.h"

namespace orbloft {

// Runs the shell on the platform until it ends (Ctrl-\ at any wait ends it as @QUIT does);
// restarts build a fresh state. Returns the exit status (common/exit_status.h): kHandOffReady
// when K_BAT.BAT holds what this run wrote, kHandOffNotWritten when it could not be
// written, else kStartUpStopped when start-up stopped. `handOffChannel`: the directory of the
// launcher's private channel, which gets every hand-off too.
int runShell(Platform& platform, const PrivateDirectory* handOffChannel = nullptr);
// The same, with the way an announcement reaches the user while a command runs, and the
// journal lines of what was announced before this K started (by the launcher while the
// commands handed over ran): the menu shows them first.
int runShell(Platform& platform, const PrivateDirectory* handOffChannel, AwayNotice& notice,
             std::vector<std::string> announcedAway);

}  // namespace orbloft
