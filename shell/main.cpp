// K, the menu shell.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/decimal.h"
#include "common/exit_status.h"
#include "common/hand_off.h"
#include "common/printable_text.h"
#include "platform/away_notices.h"
#include "platform/run_program.h"
#include "platform/system_commands.h"
#include "shell/shell.h"

namespace {

constexpr const char* kProgram = "K";

constexpr const char* kUsage =
    "usage: K            run the ORB*LOFT menu shell in the current directory\n"
    "       K --help     show this text\n"
    "       K --version  show the version\n"
    "\n"
    "K shows the menus of K_MAIN.DAT. An entry that hands a program over writes it into\n"
    "K_BAT.BAT and ends K; the launcher orbloft then runs it, and a line K there starts K\n"
    "again. K typed at a prompt starts orbloft, which starts K: the same as typing orbloft.\n"
    "\n"
    "Ctrl-\\ ends K at any screen, as the @QUIT entry does: nothing is handed over.\n"
    "\n"
    "Exit status:\n"
    "  %-6d K_BAT.BAT holds what this run of K wrote: it is to be run\n"
    "  %-6d K stopped at start-up (a menu file is missing, or too many are called for):\n"
    "         nothing to run\n"
    "  %-6d wrong command line: nothing was done\n"
    "  %-6d K_BAT.BAT could not be written: what it holds is left over from an earlier\n"
    "         run and must not run again\n"
    "  %-6d K ended on a fatal error (no terminal, a terminal it cannot draw on):\n"
    "         nothing to run\n"
    "  128+N  K was ended by signal N: nothing to run\n";

// The usage text, with the exit statuses filled in.
std::string usage() {
  char text[2048];
  std::snprintf(text, sizeof text, kUsage, orbloft::kHandOffReady, orbloft::kStartUpStopped,
                orbloft::kWrongCommandLine, orbloft::kHandOffNotWritten, orbloft::kFatalError);
  return text;
}

// K started by a person rather than by the launcher: the launcher beside it takes its
// place, so that what K hands over is run and a line K brings it back. Returns only when
// the launcher cannot be started.
int startLauncher() {
  std::string launcher = (orbloft::ownDirectory() / "orbloft").string();
  char* arguments[] = {const_cast<char*>("orbloft"), nullptr};
  ::execv(launcher.c_str(), arguments);
  std::fprintf(stderr, "%s: cannot start the launcher %s: %s\n", kProgram,
               orbloft::printableText(launcher).c_str(), std::strerror(errno));
  return orbloft::kFatalError;
}

// The descriptor that the launcher's variable names, or -1 for one that names none.
int inherited(const char* descriptor) {
  constexpr orbloft::DecimalRules kDescriptor{.blanks = orbloft::DecimalRules::Blanks::kNone,
                                              .other = orbloft::DecimalRules::Other::kRefused,
                                              .none = std::nullopt,
                                              .most = 1 << 20,
                                              .clamp = false};
  const auto number = orbloft::readDecimal(descriptor, kDescriptor);
  return number ? static_cast<int>(*number) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  orbloft::CommandLine line = orbloft::readCommandLine(argc, argv, 0);
  if (auto status = orbloft::answerCommandLine(line, kProgram, usage())) return *status;
  if (std::getenv(orbloft::kLauncherMark) == nullptr) {
    if (!orbloft::onTerminal(kProgram)) return orbloft::kFatalError;
    return startLauncher();
  }
  // What K runs does not inherit the mark: a K typed there starts a launcher of its own.
  // Nor the launcher's channel, which is this K's alone.
  ::unsetenv(orbloft::kLauncherMark);
  std::optional<orbloft::PrivateDirectory> channel;
  if (const char* descriptor = std::getenv(orbloft::kHandOffChannel)) {
    if (*descriptor != '\0')
      channel.emplace(orbloft::PrivateDirectory::adopt(inherited(descriptor)));
  }
  ::unsetenv(orbloft::kHandOffChannel);
  // So is what the launcher announced before this K started.
  const char* announced = std::getenv(orbloft::kAnnouncedVariable);
  std::vector<std::string> announcedAway =
      orbloft::splitLines(announced != nullptr ? announced : "");
  ::unsetenv(orbloft::kAnnouncedVariable);
  orbloft::SystemAwayNotice notice;
  return orbloft::runOnTerminal(kProgram, [&](orbloft::Platform& platform) {
    return orbloft::runShell(platform, channel ? &*channel : nullptr, notice, announcedAway);
  });
}
