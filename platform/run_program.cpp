#include "platform/run_program.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

#include "common/command_line.h"
#include "common/end_request.h"
#include "common/exit_status.h"
#include "common/printable_text.h"
#include "platform/system_commands.h"
#include "platform/system_printer.h"
#include "platform/system_terminal.h"
#include "platform/terminal_environment.h"

namespace orbloft {

int runOnTerminal(std::string_view name, const std::function<int(Platform&)>& program) {
  if (!onTerminal(name)) return kFatalError;
  putOwnDirectoryFirstOnPath();
  // A printer or child that goes away is reported where it is written to, and a file size
  // limit where the write fails, not by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  Screen screen;
  SystemClock clock;
  // New text files are in the locale's form, UTF-8 or CP437, and so is what is printed.
  const Encoding::Form localeForm = localeIsUtf8() ? Encoding::kUtf8 : Encoding::kCp437;
  Files files(".", localeForm);
  // What rewrites of a killed run left behind.
  files.removeStaleTemporaries();
  SystemPrinter printer(localeForm);
  std::optional<int> endSignal;
  int status = 0;
  try {
    SystemTerminal terminal(screen);
    SystemCommands commands(terminal, files);
    Platform platform{screen, terminal, clock, files, printer, commands, terminal};
    try {
      status = program(platform);
      // A request that came after the program's last key wait (as K writes K_BAT.BAT)
      // ends it all the same: what it did then is not to be taken as done.
      endSignal = endRequested();
      terminal.close(!endSignal);
    } catch (const EndRequested& request) {
      endSignal = request.signal;
    }
  } catch (const std::exception& error) {
    // The reason may quote the environment (TERM).
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                 printableText(error.what()).c_str());
    return kFatalError;
  }
  if (endSignal) {
    // End as the signal asked, now that the terminal is restored.
    std::signal(*endSignal, SIG_DFL);
    std::raise(*endSignal);
    return 128 + *endSignal;
  }
  return status;
}

}  // namespace orbloft
