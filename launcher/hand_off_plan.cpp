#include "launcher/hand_off_plan.h"

#include "common/dos_name.h"
#include "common/hand_off.h"
#include "common/system_commands.h"

namespace orbloft {

HandOffPlan planHandOff(const std::vector<std::string>& lines) {
  HandOffPlan plan;
  for (const auto& line : lines) {
    std::string command = cleanCommandLine(line);
    size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    command.erase(0, start);
    if (sameFileName(command, kShellCommand)) {
      plan.shellAgain = true;
      break;
    }
    plan.commands.push_back(command);
  }
  return plan;
}

}  // namespace orbloft
