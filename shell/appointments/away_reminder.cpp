#include "shell/appointments/away_reminder.h"

#include "reminder/away_announcement.h"

namespace orbloft {

void AwayReminder::minutePassed() {
  AwayAnnouncement away = announceAway(files_, timeStamp(clock_.now()), notice_);
  if (!away.run.lock) return;  // another writer is at work: they stay due for the next minute
  // The list in memory is left as it is: a screen of K may be showing it (a listing marks
  // its records by their places). The menu and every screen read the file again when they
  // next look at it, since it changed.
  for (std::string& line : away.lines) state_.announcedAway.push_back(std::move(line));
}

}  // namespace orbloft
