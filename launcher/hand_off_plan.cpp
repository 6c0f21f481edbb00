/*
 * Turns the lines of the hand-off file into a plan, or gives the reason to run nothing.
 */
#include "launcher/hand_off_plan.h"

#include "common/command.h"
#include "common/dos_name.h"
#include "common/hand_off.h"

namespace orbloft {

HandOffPlan planHandOff(const std::vector<std::string>& lines) {
  HandOffPlan plan;
  for (const auto& line : lines) {
    std::string command = cleanCommandLine(line);
    // Blanks before a command are dropped ahead of the comparison, so the lines "ls", "  K",
    // "date" give the one command "ls" and shellAgain, and "date" is left out.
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

HandOffReading readHandOff(const Files& files) {
  // The commands go to the shell as K wrote them.
  return readHandOff(files.read(kHandOffFile, kHandOffLimits, TextForm::kAsStored));
}

HandOffReading readHandOff(const std::optional<FileLines>& file) {
  if (!file) return {std::nullopt, "cannot be read"};
  // Not even the lines that were read are used.
  if (file->cut) return {std::nullopt, "is damaged (far longer than K writes it)"};
  return {planHandOff(file->lines), ""};
}

}  // namespace orbloft
