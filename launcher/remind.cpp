#include "launcher/remind.h"

#include <algorithm>

#include "reminder/announcement.h"
#include "reminder/away_announcement.h"

namespace orbloft {

RemindReport remind(const Files& files, std::string_view now, const Notify& notify) {
  RemindReport report;
  const AnnouncementRun run = announceAllDue(files, now);
  if (!run.lock) report.failures.push_back(run.lock.error);
  if (!run.refused) report.failures.push_back(run.refused.error);
  for (const auto& announcement : run.announced) {
    report.announced.push_back(announcement.journalLine);
    for (const auto& failure : announcement.failures) {
      // The rewrite's failure belongs to every announcement of the run: said once.
      if (std::find(report.failures.begin(), report.failures.end(), failure.error) ==
          report.failures.end()) {
        report.failures.push_back(failure.error);
      }
    }
  }
  // The lock is released by now: a slow notifier holds up no other writer.
  if (notify) {
    for (const std::string& text : notificationTexts(run.announced)) {
      if (std::string trouble = notify(kAnnouncementTitle, text); !trouble.empty()) {
        report.failures.push_back(std::move(trouble));
        break;
      }
    }
  }
  report.status = report.failures.empty() ? 0 : 1;
  return report;
}

}  // namespace orbloft
