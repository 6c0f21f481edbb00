#include "reminder/away_announcement.h"

namespace orbloft {

AnnouncementRun announceAway(const Files& files, std::string_view now, AwayNotice& notice) {
  AnnouncementRun run = announceAllDue(files, now);
  // Written before anything is told, so that no other session announces them too.
  for (const Announcement& announcement : run.announced) {
    notice.ringBell(announcement.audible ? kAudibleBells : kSilentBells);
    notice.notify(kAnnouncementTitle, announcement.text);
  }
  return run;
}

}  // namespace orbloft
