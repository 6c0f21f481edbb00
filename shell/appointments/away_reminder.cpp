#include "shell/appointments/away_reminder.h"

#include "reminder/announcement.h"
#include "shell/appointments/store_updates.h"

namespace orbloft {

void AwayReminder::minutePassed() {
  // Every appointment due this minute, under the lock, from the file as it stands: another
  // session may have announced one a moment ago.
  AnnouncementRun run = announceAllDue(files_, timeStamp(clock_.now()));
  if (!run.lockFailure) return;  // another writer is at work: they stay due for the next minute
  adopt(state_, std::move(run.after));
  for (const Announcement& announcement : run.announced) {
    state_.announcedAway.push_back(announcement.journalLine);
    notice_.ringBell(announcement.audible ? kAudibleBells : kSilentBells);
    notice_.notify(kAnnouncementTitle, announcement.text);
  }
}

}  // namespace orbloft
