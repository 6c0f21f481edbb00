// The announcements of a program waiting for another one, on a real terminal: the bell on
// standard output and the ORBLOFT_NOTIFY command.
#pragma once

#include <string>

#include "common/away_notice.h"
#include "platform/notify_command.h"
#include "platform/terminal_bell.h"
#include "platform/terminal_environment.h"

namespace orbloft {

class SystemAwayNotice : public AwayNotice {
 public:
  void ringBell(int times) override { ringTerminalBell(times); }
  // ORBLOFT_NOTIFY is read at each announcement, as the program's environment has it.
  void notify(std::string_view title, std::string_view text) override {
    runNotifyCommand(notifyCommandSet(), title, text);
  }
};

}  // namespace orbloft
