/*
 * Announces all that is due in one run, then tells of it: first the bells, with the journal lines
 * collected, then the notifications, their texts grouped so that few are started. What a
 * notification reports as trouble follows the journal lines.
 */
#include "reminder/away_announcement.h"

namespace orbloft {

std::vector<std::string> notificationTexts(const std::vector<Announcement>& announced) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < announced.size(); ++i) {
    // Three announcements get a text each; of five, the first two do, and at i = 2 the last text
    // starts "3 more: " and joins the remaining three.
    if (i + 1 < kMostNotifications || announced.size() <= kMostNotifications) {
      texts.push_back(announced[i].text);
      continue;
    }
    std::string rest = std::to_string(announced.size() - i) + " more: ";
    for (size_t j = i; j < announced.size(); ++j) {
      rest += (j > i ? "; " : "") + announced[j].text;
    }
    texts.push_back(std::move(rest));
    break;
  }
  return texts;
}

AwayAnnouncement announceAway(const Files& files, std::string_view now, AwayNotice& notice) {
  AwayAnnouncement away{announceAllDue(files, now), {}};
  // Written before anything is told, so that no other session announces them too.
  for (const Announcement& announcement : away.run.announced) {
    away.lines.push_back(announcement.journalLine);
    notice.ringBell(announcement.audible ? kAudibleBells : kSilentBells);
  }
  for (const std::string& text : notificationTexts(away.run.announced)) {
    if (std::string trouble = notice.notify(kAnnouncementTitle, text); !trouble.empty()) {
      away.lines.push_back(std::move(trouble));
    }
  }
  return away;
}

}  // namespace orbloft
