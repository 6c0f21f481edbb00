/*
 * Gathers the journal lines of what is announced while commands run, and gives them up once, to
 * whoever takes them.
 */
#include "launcher/hand_off_reminder.h"

#include "reminder/away_announcement.h"

namespace orbloft {

void HandOffReminder::minutePassed() {
  AwayAnnouncement away = announceAway(files_, timeStamp(clock_.now()), notice_);
  for (std::string& line : away.lines) announced_.push_back(std::move(line));
  // The oldest lines are at the front: of 1003, the first 3 go.
  if (announced_.size() > kMostAnnouncedLines) {
    announced_.erase(announced_.begin(),
                     announced_.end() - static_cast<std::ptrdiff_t>(kMostAnnouncedLines));
  }
}

std::vector<std::string> HandOffReminder::take() {
  std::vector<std::string> taken = std::move(announced_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  announced_.clear();
  return taken;
}

}  // namespace orbloft
