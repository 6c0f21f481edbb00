// How an announcement reaches the user while another program has the terminal, where no
// alert box can be drawn: the terminal's bell, and the notification command the user named
// in ORBLOFT_NOTIFY.
#pragma once

#include <string_view>

namespace orbloft {

// The environment variable that names the notification command.
inline constexpr const char* kNotifyVariable = "ORBLOFT_NOTIFY";

class AwayNotice {
 public:
  virtual ~AwayNotice() = default;
  // Writes the bell `times` times to the terminal, and nothing else.
  virtual void ringBell(int times) = 0;
  // Runs the notification command, where the user set one, with the title and the text as
  // its two arguments; returns once it has ended or a few seconds have passed.
  virtual void notify(std::string_view title, std::string_view text) = 0;
};

}  // namespace orbloft
