// The announcement while another program has the terminal (a command K runs, @DOS, a
// command the launcher runs after K): no alert box can be drawn, so each appointment due
// reaches the user through the terminal's bell (five times for an audible appointment, as
// the alert beeps; once for a silent one) and the notification command. It is journaled
// and deleted or stamped as the alert does, and its journal line kept for the box that the
// menu shows when it comes back.
#pragma once

#include <string_view>

#include "common/away_notice.h"
#include "common/files.h"
#include "reminder/announcement.h"

namespace orbloft {

// Away from the alert box an audible record rings as the alert beeps; a silent one rings
// once, since the bell is all that reaches the user.
inline constexpr int kAudibleBells = kAudibleBeeps;
inline constexpr int kSilentBells = 1;

// Announces every appointment due at `now` (YYYYMMDDHHMM) as K_APT.DAT stands, under the
// lock, then rings and notifies for each, in list order. A lock that another writer holds
// announces nothing: they stay due for the next minute.
AnnouncementRun announceAway(const Files& files, std::string_view now, AwayNotice& notice);

}  // namespace orbloft
