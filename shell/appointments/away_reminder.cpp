#include "shell/appointments/away_reminder.h"

#include "reminder/away_announcement.h"

namespace orbloft {

void AwayReminder::minutePassed() {
  AnnouncementRun run = announceAway(files_, timeStamp(clock_.now()), notice_);
  if (!run.lock) return;  // another writer is at work: they stay due for the next minute
  // The list in memory is left as it is: a screen of K may be showing it (a listing marks
  // its records by their places). The menu and every screen read the file again when they
  // next look at it, since it changed.
  for (const Announcement& announcement : run.announced) {
    state_.announcedAway.push_back(announcement.journalLine);
  }
}

}  // namespace orbloft
