// `orbloft remind [DIR]`: one reminder check of a directory without a screen, for cron or a
// systemd timer. Every appointment due now is announced as K's alert announces it (the
// journal line, the record stamped or deleted, under the lock), told to the notifier when
// there is one, and reported as its journal line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

namespace orbloft {

struct RemindReport {
  // The journal line of every announcement, in list order: for standard output.
  std::vector<std::string> announced;
  // What could not be written, one sentence each: for standard error.
  std::vector<std::string> failures;
  // 0, also when nothing was due; 1 when a file could not be written.
  int status = 0;
};

// Tells the user of announcements outside any screen: a title and the text. Returns why it
// could not (the notification command cannot be started), or empty.
using Notify = std::function<std::string(std::string_view title, std::string_view text)>;

// Checks the appointments of `files` at `now` (YYYYMMDDHHMM); `notify` may be empty. The
// announcements are told in a few notifications at most (notificationTexts); a notifier
// that cannot be started is a failure, said once.
RemindReport remind(const Files& files, std::string_view now, const Notify& notify);

}  // namespace orbloft
