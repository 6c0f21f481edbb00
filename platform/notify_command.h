// The notification of an announcement as the user sets it up: the program named in
// ORBLOFT_NOTIFY (notify-send, for one), run with two arguments, the title and the text,
// with no shell in between, its input and output on /dev/null, in a process group of its
// own. It is waited for at most 5 s; one that takes longer is ended then.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/notifier.h"

namespace orbloft {

inline constexpr std::string_view kNotifyVariable = "ORBLOFT_NOTIFY";

class NotifyCommand final : public Notifier {
 public:
  static constexpr std::chrono::milliseconds kPatience{5000};

  explicit NotifyCommand(std::string program, std::chrono::milliseconds patience = kPatience)
      : program_(std::move(program)), patience_(patience) {}
  // The program ORBLOFT_NOTIFY names; nothing when it is unset or empty.
  static std::optional<NotifyCommand> fromEnvironment();

  // Runs the program; a program that cannot be started is passed over.
  void notify(std::string_view title, std::string_view text) override;

 private:
  std::string program_;
  std::chrono::milliseconds patience_;
};

}  // namespace orbloft
