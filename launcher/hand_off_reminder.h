// The reminder while the launcher runs what K handed over: at each change of minute every
// appointment due then is announced where the user is, in that program (bell, notification
// command, journal, delete or stamp), and its journal line kept for the next K, which shows
// it in its box "While you were away:" (given in its environment, kAnnouncedVariable).
#pragma once

#include <string>
#include <vector>

#include "common/away_notice.h"
#include "common/clock.h"
#include "common/files.h"
#include "common/minute_watch.h"

namespace orbloft {

// The most journal lines handed to the next K: the newest are kept. Far more than a day
// of appointments, and few enough for one environment variable.
inline constexpr size_t kMostAnnouncedLines = 1000;

class HandOffReminder : public MinuteWatch {
 public:
  HandOffReminder(const Files& files, const Clock& clock, AwayNotice& notice)
      : files_(files), clock_(clock), notice_(notice) {}

  void minutePassed() override;

  // The journal lines announced since the last take, and none kept after it.
  std::vector<std::string> take();

 private:
  const Files& files_;
  const Clock& clock_;
  AwayNotice& notice_;
  std::vector<std::string> announced_;
};

}  // namespace orbloft
