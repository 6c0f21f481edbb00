#include "shell/appointments/away_reminder.h"

#include "reminder/away_announcement.h"
#include "shell/appointments/store_updates.h"

namespace orbloft {

void AwayReminder::minutePassed() {
  AnnouncementRun run = announceAway(files_, timeStamp(clock_.now()), notice_);
  if (!run.lockFailure) return;  // another writer is at work: they stay due for the next minute
  adopt(state_, std::move(run.after));
  for (const Announcement& announcement : run.announced) {
    state_.announcedAway.push_back(announcement.journalLine);
  }
}

}  // namespace orbloft
