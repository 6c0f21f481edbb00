/*
 * Cuts a screen's key wait into slices ending at minute changes, so the reminder runs between
 * slices.
 */
#include "shell/appointments/screen_reminder.h"

namespace orbloft {

void ScreenReminderTerminal::remindAtANewMinute() {
  std::string minute = timeStamp(clock_.now());
  if (minute == minuteSeen_) return;
  minuteSeen_ = std::move(minute);
  reminder_.minutePassed();
}

std::optional<Key> ScreenReminderTerminal::waitKey(std::chrono::milliseconds timeout) {
  for (;;) {
    remindAtANewMinute();
    const std::chrono::milliseconds toMinute = untilNextMinute(clock_.now());
    // A negative timeout never ends here; 90 s asked 20 s before the minute waits 20, 60, then 10.
    if (timeout.count() >= 0 && timeout <= toMinute) return keys_.waitKey(timeout);
    if (auto key = keys_.waitKey(toMinute)) return key;
    if (timeout.count() > 0) timeout -= toMinute;
  }
}

}  // namespace orbloft
