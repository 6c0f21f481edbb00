// K, the menu shell.
#include <cstdio>
#include <cstring>

#include "common/hand_off.h"
#include "common/run_program.h"
#include "shell/shell.h"

namespace {

constexpr const char* kUsage =
    "usage: K          run the ORB*LOFT menu shell in the current directory (orbloft starts\n"
    "                  it, and runs after it what it hands over)\n"
    "       K --help   show this text\n"
    "\n"
    "K shows the menus of K_MAIN.DAT. An entry that hands a program over writes it into\n"
    "K_BAT.BAT and ends K; orbloft then runs it, and a line K there starts K again.\n"
    "\n"
    "Exit status:\n"
    "  %-6d K_BAT.BAT holds what this run of K wrote: it is to be run\n"
    "  %-6d K stopped at start-up (a menu file is missing, or too many are called for):\n"
    "         nothing to run\n"
    "  %-6d K_BAT.BAT could not be written: what it holds is left over from an earlier\n"
    "         run and must not run again\n"
    "  %-6d K ended on a fatal error: nothing to run\n"
    "  128+N  K was ended by signal N: nothing to run\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(kUsage, orbloft::kHandOffReady, orbloft::kStartUpStopped,
                orbloft::kHandOffNotWritten, orbloft::kFatalError);
    return 0;
  }
  return orbloft::runOnTerminal(orbloft::runShell);
}
