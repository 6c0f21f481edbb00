// orbloft: runs the shell K in the current directory, then what it handed over in
// K_BAT.BAT; a line K there starts the shell again. Ends when nothing is left to run.
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hand_off.h"
#include "common/signal_watch.h"
#include "common/system_commands.h"
#include "common/terminal_restore.h"
#include "launcher/data_files.h"
#include "launcher/hand_off_plan.h"

namespace {

constexpr const char* kUsage =
    "usage: orbloft             run the ORB*LOFT menu shell in the current directory\n"
    "       orbloft init [DIR]  copy the shipped menus and documents into DIR (default: the\n"
    "                           current directory), keeping any file already there\n"
    "       orbloft --help      show this text\n"
    "\n"
    "The shell K shows the menus of K_MAIN.DAT; what it hands over in K_BAT.BAT runs after\n"
    "it, and a line K there starts it again. The menu editor is K_EDIT. Printing goes to\n"
    "$ORBLOFT_PRINTER: a device or file, or |COMMAND (default |lp).\n"
    "\n"
    "K_BAT.BAT is run only when K has ended with status 0, which K gives only when the file\n"
    "holds what that run of K wrote. After any other end of K (a menu file missing, the file\n"
    "not written, a fatal error, a signal: see K --help) nothing in it is run, and the\n"
    "launcher ends, saying why unless K has said so on its screen.\n"
    "\n"
    "Exit status: 0 when nothing is left to run; 1 when K did not end with status 0, or\n"
    "K_BAT.BAT could not be read; 2 for a wrong command line.\n";

int init(const char* directory) {
  auto shipped = orbloft::shippedFilesDirectory();
  if (!shipped) {
    std::fputs("orbloft: the shipped files are not found; set ORBLOFT_DATA to their directory\n",
               stderr);
    return 1;
  }
  std::filesystem::path target = directory != nullptr ? directory : ".";
  std::printf("Setting up %s:\n", target.c_str());
  if (!orbloft::copyShippedFiles(*shipped, target)) return 1;
  if (target == ".") {
    std::puts("Done. Type orbloft to start ORB*LOFT here.");
  } else {
    std::printf("Done. To start ORB*LOFT, change to %s and type orbloft.\n", target.c_str());
  }
  return 0;
}

// The signals that end the launcher; each is passed on to K or the command running.
const std::vector<int> kEndRequests = {SIGTERM, SIGHUP};

// Once what runs has ended after a request to end, restores the terminal and ends as asked.
void endWhenAsked() {
  for (int signal : kEndRequests) {
    if (!orbloft::SignalWatch::noted(signal)) continue;
    orbloft::restoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// Runs a command line of K_BAT.BAT, or K, unless the launcher was asked to end.
int run(const std::vector<std::string>& arguments, const orbloft::Files& files) {
  endWhenAsked();
  int status = orbloft::runToCompletion(arguments, files);
  endWhenAsked();
  return status;
}

// Runs the shell and says whether the launcher goes on to K_BAT.BAT.
bool runShellOnce(const orbloft::Files& files, const std::string& shell) {
  int status = run({shell}, files);
  if (status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) == 127)) {
    std::fprintf(stderr, "orbloft: cannot start %s\n", shell.c_str());
    return false;
  }
  if (WIFSIGNALED(status)) {
    orbloft::restoreTerminal();
    int signal = WTERMSIG(status);
    std::fprintf(stderr,
                 "orbloft: K was ended by signal %d (%s); the terminal has been restored.\n",
                 signal, strsignal(signal));
    return false;
  }
  if (WEXITSTATUS(status) == orbloft::kHandOffNotWritten) {
    std::fputs("orbloft: K_BAT.BAT could not be written, so nothing in it is run.\n", stderr);
    return false;
  }
  // K has said on its screen why it stopped.
  if (WEXITSTATUS(status) == orbloft::kStartUpStopped) return false;
  if (WEXITSTATUS(status) != orbloft::kHandOffReady) {
    std::fprintf(stderr, "orbloft: K ended with status %d.\n", WEXITSTATUS(status));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "init") == 0 && argc <= 3)
    return init(argc == 3 ? argv[2] : nullptr);
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  orbloft::putOwnDirectoryFirstOnPath();
  std::string shell = (orbloft::ownDirectory() / "K").string();
  orbloft::Files files(".");
  orbloft::rememberTerminalModes();
  if (orbloft::loadTerminalDescription()) orbloft::prepareTerminalRestore();
  // A file size limit is a failed write, as in the programs.
  std::signal(SIGXFSZ, SIG_IGN);
  orbloft::SignalWatch endRequests(kEndRequests, kEndRequests);
  for (;;) {
    if (!runShellOnce(files, shell)) return 1;
    orbloft::HandOffReading handedOver = orbloft::readHandOff(files);
    if (!handedOver.plan) {
      std::fprintf(stderr, "orbloft: K_BAT.BAT %s, so nothing in it is run.\n",
                   handedOver.problem.c_str());
      return 1;
    }
    const orbloft::HandOffPlan& plan = *handedOver.plan;
    for (const auto& command : plan.commands) {
      run(orbloft::commandArguments(command, files), files);
    }
    if (!plan.shellAgain) return 0;
  }
}
