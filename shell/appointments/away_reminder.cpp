#include "shell/appointments/away_reminder.h"

#include "reminder/away_announcement.h"

namespace orbloft {

void AwayReminder::minutePassed() {
  AnnouncementRun run = announceAway(files_, timeStamp(clock_.now()), notice_);
  if (!run.lock) return;  // another writer is at work: they stay due for the next minute
  state_.appointments = std::move(run.after);
  for (const Announcement& announcement : run.announced) {
    state_.announcedAway.push_back(announcement.journalLine);
  }
}

}  // namespace orbloft
