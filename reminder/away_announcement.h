// The announcement while another program has the terminal (a command K runs, @DOS, a
// command the launcher runs after K): no alert box can be drawn, so each appointment due
// reaches the user through the terminal's bell (five times for an audible appointment, as
// the alert beeps; once for a silent one) and the notification command. It is journaled
// and deleted or stamped as the alert does, and its journal line kept for the box that the
// menu shows when it comes back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/away_notice.h"
#include "common/files.h"
#include "reminder/announcement.h"

namespace orbloft {

// Away from the alert box an audible record rings as the alert beeps; a silent one rings
// once, since the bell is all that reaches the user.
inline constexpr int kAudibleBells = kAudibleBeeps;
inline constexpr int kSilentBells = 1;

// The most notifications that one run starts: the rest of its announcements are told in the
// last of them, so that however many fall due at once, only a few programs run.
inline constexpr size_t kMostNotifications = 3;

// The texts of the notifications of a run, one a notification: each announcement's own
// while there are no more than kMostNotifications, else the first ones and then one that
// tells the rest ("28 more: 05/17  14:30: Dentist; ...").
std::vector<std::string> notificationTexts(const std::vector<Announcement>& announced);

// What an announcement away from the alert box did.
struct AwayAnnouncement {
  AnnouncementRun run;
  // For the box "While you were away:": the journal line of each announcement, and, once in
  // the program's run, the line that says the notification command could not be started.
  std::vector<std::string> lines;
};

// Announces every appointment due at `now` (YYYYMMDDHHMM) as K_APT.DAT stands, under the
// lock, then rings for each, in list order, and starts the notifications (never waiting for
// them). A lock that another writer holds announces nothing: they stay due for the next
// minute.
AwayAnnouncement announceAway(const Files& files, std::string_view now, AwayNotice& notice);

}  // namespace orbloft
