// The announcements of a program waiting for another one, on a real terminal: the bell on
// standard output and the ORBLOFT_NOTIFY command.
#pragma once

#include <string>

#include "common/away_notice.h"
#include "platform/notify_command.h"
#include "platform/terminal_bell.h"

namespace orbloft {

class SystemAwayNotice : public AwayNotice {
 public:
  void ringBell(int times) override { ringTerminalBell(times); }
  // ORBLOFT_NOTIFY is read at each announcement, as the program's environment has it. A
  // command that cannot be started is told once in the program's run.
  std::string notify(std::string_view title, std::string_view text) override {
    const std::string command = notifyCommandSet();
    const NotifyStart start = startNotifyCommand(command, title, text);
    if (start.kind != NotifyStart::kNotStarted || toldNotStarted_) return "";
    toldNotStarted_ = true;
    return notifyNotStartedLine(command, start);
  }

 private:
  bool toldNotStarted_ = false;
};

}  // namespace orbloft
