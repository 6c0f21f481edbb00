#include "shell/appointments/reminder_check.h"

namespace orbloft {

std::optional<Outcome> checkReminders(ShellState&, Platform&, std::string_view) {
  return std::nullopt;
}

}  // namespace orbloft
