// orbloft-calendar: the calendar commands of orbloft (export, import, sync), a program of
// their own so that libical, and the ICU data and C++ runtime it brings, are loaded only
// by a command that reads or writes a calendar: orbloft execs it for those, and the
// launcher's start and "orbloft remind" never map it. Its messages are orbloft's.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/command_line.h"
#include "common/files.h"
#include "common/printable_text.h"
#include "launcher/calendar_command_line.h"
#include "launcher/calendar_commands.h"
#include "launcher/calendar_sync.h"

namespace {

// The program whose commands these are, as the messages name it.
constexpr const char* kProgram = "orbloft";

// Says what a command did: its output on standard output, its messages on standard error;
// an output that cannot be written whole is a failure.
int report(const orbloft::CommandResult& result) {
  int status = result.status;
  if (!result.output.empty() &&
      (std::fwrite(result.output.data(), 1, result.output.size(), stdout) != result.output.size() ||
       std::fflush(stdout) != 0)) {
    std::fprintf(stderr, "%s: cannot write to standard output\n", kProgram);
    status = 1;
  }
  // The messages quote the calendar, its file's name and the library's words: outside text.
  for (const auto& message : result.messages) {
    std::fprintf(stderr, "%s: %s\n", kProgram, orbloft::printableText(message).c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (arguments.empty() || !orbloft::isCalendarCommand(arguments[0])) {
    return orbloft::refuseCommandLine(kProgram, "the calendar commands are export, import, sync");
  }
  const orbloft::CalendarCommandLine line = orbloft::readCalendarCommandLine(arguments);
  if (!line.wrong.empty()) return orbloft::refuseCommandLine(kProgram, line.wrong);
  // K_APT.DAT made new, or holding only ASCII, takes the locale's form, as in the programs.
  orbloft::Files here(".", orbloft::localeCharacterSetIsUtf8() ? orbloft::Encoding::kUtf8
                                                               : orbloft::Encoding::kCp437);
  // A file size limit is a failed write, as in the programs.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto clock = static_cast<int64_t>(std::time(nullptr));
  if (line.command == "export")
    return report(orbloft::exportAppointments(here, line.target, clock));
  const orbloft::ImportRules rules{orbloft::timeStamp(orbloft::SystemClock().now()), line.allDayAt};
  if (line.command == "import")
    return report(orbloft::importAppointments(here, *line.target, rules));
  return report(orbloft::syncAppointments(here, *line.target, rules, clock));
}
