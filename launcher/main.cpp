// orbloft: runs the shell K in the current directory, then what it handed over in
// K_BAT.BAT; a line K there starts the shell again. Ends when nothing is left to run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/away_notice.h"
#include "common/clock.h"
#include "common/command_line.h"
#include "common/end_request.h"
#include "common/files.h"
#include "common/hand_off.h"
#include "common/menu_file.h"
#include "common/printable_text.h"
#include "common/shipped_files.h"
#include "launcher/calendar_command_line.h"
#include "launcher/data_files.h"
#include "launcher/hand_off_channel.h"
#include "launcher/hand_off_plan.h"
#include "launcher/hand_off_reminder.h"
#include "launcher/remind.h"
#include "launcher/shell_end.h"
#include "platform/away_notices.h"
#include "platform/child_process.h"
#include "platform/notify_command.h"
#include "platform/signal_watch.h"
#include "platform/system_commands.h"
#include "platform/terminal_environment.h"
#include "platform/terminal_restore.h"

namespace {

// The form of text files made new here: the locale's.
orbloft::Encoding::Form localeForm() {
  return orbloft::localeIsUtf8() ? orbloft::Encoding::kUtf8 : orbloft::Encoding::kCp437;
}

constexpr const char* kProgram = "orbloft";
constexpr const char* kUnknownCommand = "unknown command ";
constexpr const char* kCalendarProgram = "orbloft-calendar";

constexpr const char* kUsage =
    "usage: orbloft             run the ORB*LOFT menu shell in the current directory\n"
    "       orbloft init [DIR]  copy the shipped menus and documents into DIR (default: the\n"
    "                           current directory), keeping any file already there\n"
    "       orbloft remind [DIR]\n"
    "                           announce the appointments of DIR (default: the current\n"
    "                           directory) that are due now, without a screen: each is\n"
    "                           journaled, printed as its journal line and passed to\n"
    "                           $ORBLOFT_NOTIFY; for cron or a systemd timer\n"
    "       orbloft export [FILE]\n"
    "                           write the appointments of K_APT.DAT here as iCalendar to\n"
    "                           FILE (default: standard output)\n"
    "       orbloft import [--all-day-at HH:MM] FILE\n"
    "                           add the events of the iCalendar FILE that an appointment\n"
    "                           can hold to K_APT.DAT here (all-day ones at HH:MM); say on\n"
    "                           standard error what is left out and why\n"
    "       orbloft sync [--all-day-at HH:MM] DIR\n"
    "                           keep DIR, a directory of calendar files with one event a\n"
    "                           file (vdirsyncer's, khal's), in step with K_APT.DAT here,\n"
    "                           both ways\n"
    "       orbloft --help      show this text\n"
    "       orbloft --version   show the version\n"
    "\n"
    "The shell K shows the menus of K_MAIN.DAT; what it hands over in K_BAT.BAT runs after\n"
    "it, and a line K there starts it again. K typed at a prompt starts orbloft. The menu\n"
    "editor is K_EDIT. Ctrl-\\ ends the shell at any screen, and orbloft with it. Printing\n"
    "goes to $ORBLOFT_PRINTER: a device or file, or |COMMAND (default |lp).\n"
    "\n"
    "The shipped files (from $ORBLOFT_DATA where set, else share/orbloft beside the\n"
    "programs) are UTF-8. A file that is valid UTF-8 with a character beyond ASCII that\n"
    "reads as text is read as UTF-8, every character kept; any other file is read as\n"
    "CP437. Menus and K_APT.DAT are written back in the form they were read in, lines left\n"
    "unchanged as they were, never a ? in place of a character; new files in the locale's\n"
    "form (UTF-8, else CP437); batch files in UTF-8 under a UTF-8 locale, else in their\n"
    "own form. Commands reach /bin/sh in the locale's form. ORBLOFT_PRINTER_ENCODING\n"
    "(cp437 or utf-8) names the printer's form: else a device gets CP437, a file or\n"
    "|COMMAND the locale's.\n"
    "\n"
    "K_BAT.BAT is run only when K has ended with status 0, which K gives only when the file\n"
    "holds what that run of K wrote. After any other end of K (a menu file missing, the file\n"
    "not written, a fatal error, a signal: see K --help) nothing in it is run, and the\n"
    "launcher ends, saying why unless K has said so itself.\n"
    "\n"
    "Appointments go out and in as iCalendar for calendar programs, for example:\n"
    "  orbloft export appointments.ics && calcurse -i appointments.ics\n"
    "  calcurse -x >calendar.ics && orbloft import calendar.ics\n"
    "An import takes events at a time of day, once or repeating daily, weekly, monthly or\n"
    "yearly, alerted when their alarms ring, up to 90 appointments; it skips what is over\n"
    "and what is stored already, and an event changed since it was imported (by its UID,\n"
    "kept in K_APT.UID) replaces its appointments. With vdirsyncer keeping ~/cal in step\n"
    "with a CalDAV server, a crontab line keeps the appointments in step with it:\n"
    "  * * * * * cd ~/orbloft && vdirsyncer sync && orbloft sync ~/cal && orbloft remind\n"
    "\n"
    "Exit status: 0 when nothing is left to run; 1 when K did not end with status 0,\n"
    "K_BAT.BAT could not be read, or there is no terminal to run in; 2 for a wrong command\n"
    "line. orbloft remind: 0, also when nothing was due; 1 when a file could not be written\n"
    "(said on standard error) or DIR is not a directory. Export: 0, or 1 when K_APT.DAT\n"
    "cannot be read whole or FILE cannot be written. Import: 0 when every event was added or\n"
    "is stored already; 1 when anything was left out or cut or the list is full; 2 when FILE\n"
    "cannot be read or is no iCalendar file. Sync: as import, and 2 when DIR is no\n"
    "directory.\n";

int init(const char* directory) {
  auto shipped = orbloft::shippedFilesDirectory(orbloft::ownDirectory());
  if (!shipped) {
    std::fputs("orbloft: the shipped files are not found; set ORBLOFT_DATA to their directory\n",
               stderr);
    return 1;
  }
  std::filesystem::path target = directory != nullptr ? directory : ".";
  std::printf("Setting up %s:\n", orbloft::printableText(target.string()).c_str());
  if (!orbloft::copyShippedFiles(*shipped, target)) return 1;
  if (target == ".") {
    std::puts("Done. Type orbloft to start ORB*LOFT here.");
  } else {
    std::printf("Done. To start ORB*LOFT, change to %s and type orbloft.\n",
                orbloft::printableText(target.string()).c_str());
  }
  return 0;
}

// One reminder check of the directory, without a screen.
int remindIn(const char* directory) {
  const std::filesystem::path where = directory != nullptr ? directory : ".";
  std::error_code error;
  if (!std::filesystem::is_directory(where, error)) {
    std::fprintf(stderr, "orbloft: %s is not a directory\n",
                 orbloft::printableText(where.string()).c_str());
    return 1;
  }
  // A file size limit is a failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  orbloft::Files files(where, localeForm());
  const std::string notifyCommand = orbloft::notifyCommandSet();
  // At its end remind waits for the notifications it started (each ends within its limit),
  // so that a timer's service that ends with remind does not cut them off.
  int lasting[2] = {-1, -1};
  orbloft::Notify notify;
  if (!orbloft::notifyCommandWords(notifyCommand).empty() && ::pipe2(lasting, O_CLOEXEC) == 0) {
    notify = [&](std::string_view title, std::string_view text) -> std::string {
      const orbloft::NotifyStart start = orbloft::startNotifyCommand(
          notifyCommand, title, text, orbloft::kNotifyLimit, lasting[1]);
      if (start.kind != orbloft::NotifyStart::kNotStarted) return "";
      return orbloft::notifyNotStartedLine(notifyCommand, start);
    };
  }
  const orbloft::RemindReport report =
      orbloft::remind(files, orbloft::timeStamp(orbloft::SystemClock().now()), notify);
  // Journal lines quote the notes.
  for (const auto& line : report.announced) {
    std::printf("%s\n", orbloft::printableText(line).c_str());
  }
  std::fflush(stdout);
  for (const auto& failure : report.failures) {
    std::fprintf(stderr, "orbloft: %s\n", orbloft::printableText(failure).c_str());
  }
  std::fflush(stderr);
  if (lasting[1] >= 0) {
    ::close(lasting[1]);
    orbloft::waitUntilClosed(lasting[0], orbloft::kNotifyLimit + std::chrono::seconds(1));
    ::close(lasting[0]);
  }
  return report.status;
}

// The signals that end the launcher: each of those whose default is to end a process,
// passed on to K or the command running, so that the launcher never ends while K still
// holds the terminal. INT and QUIT are left out: from the keyboard they reach only the
// program in the foreground, and the launcher ignores them while it runs one.
std::vector<int> endRequests() {
  std::vector<int> signals = orbloft::endingSignals();
  std::erase_if(signals, [](int signal) { return signal == SIGINT || signal == SIGQUIT; });
  return signals;
}
const std::vector<int> kEndRequests = endRequests();

// Once what runs has ended after a request to end, restores the terminal, removes the
// hand-off channel and ends as asked.
void endWhenAsked(orbloft::HandOffChannel& channel) {
  for (int signal : kEndRequests) {
    if (!orbloft::SignalWatch::noted(signal)) continue;
    orbloft::restoreTerminalAfterAnother();
    channel.remove();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// Runs a command line of K_BAT.BAT, or K, in the environment given, unless the launcher was
// asked to end. A command of K_BAT.BAT runs with the reminder watching each minute; K
// watches for itself.
int run(const std::vector<std::string>& arguments, const orbloft::Files& files,
        const std::vector<std::string>& environment, orbloft::HandOffChannel& channel,
        orbloft::MinuteWatch* watch = nullptr, int handedOver = -1) {
  endWhenAsked(channel);
  int status = orbloft::runToCompletion(arguments, files, environment, watch, handedOver);
  endWhenAsked(channel);
  return status;
}

// Runs the shell, marked as run by the launcher, given the channel and what was announced
// while the commands before it ran, and says whether the launcher goes on to what K handed
// over there.
bool runShellOnce(const orbloft::Files& files, const std::string& shell,
                  orbloft::HandOffChannel& channel, const std::vector<std::string>& announced) {
  if (orbloft::FileResult cleared = channel.clear(); !cleared) {
    std::fprintf(stderr, "%s: the hand-off channel: %s\n", kProgram,
                 orbloft::printableText(cleared.error).c_str());
    return false;
  }
  // K alone inherits the channel's descriptor, and is told its number.
  const int descriptor = channel.directory().descriptor();
  std::vector<std::pair<std::string, std::string>> settings{
      {orbloft::kLauncherMark, "1"}, {orbloft::kHandOffChannel, std::to_string(descriptor)}};
  if (!announced.empty()) {
    settings.emplace_back(orbloft::kAnnouncedVariable, orbloft::joinedLines(announced));
  }
  int status =
      run({shell}, files, orbloft::environmentWith(settings), channel, nullptr, descriptor);
  bool mainMenuThere = files.find(orbloft::menuFileName("MAIN")).has_value();
  orbloft::ShellEnd end = orbloft::judgeShellEnd(status, mainMenuThere, shell);
  if (end.restoreTerminal) orbloft::restoreTerminalAfterAnother();
  for (const auto& line : end.said) {
    std::fprintf(stderr, "%s: %s\n", kProgram, orbloft::printableText(line).c_str());
  }
  return end.runHandOff;
}

// The program of the calendar commands: beside orbloft (in the build tree), else in the
// directory of the programs' own (lib/orbloft beside bin, as installed).
std::filesystem::path calendarProgram() {
  const std::filesystem::path own = orbloft::ownDirectory();
  std::filesystem::path beside = own / kCalendarProgram;
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside;
  return own / ".." / "lib" / "orbloft" / kCalendarProgram;
}

// Runs a calendar command (export, import, sync) as the program of its own that it is,
// which only these commands load: it takes orbloft's place with the same arguments.
int calendarCommand(char** argv) {
  const std::string program = calendarProgram().string();
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start the calendar commands' program %s: %s\n", kProgram,
               orbloft::printableText(program).c_str(), std::strerror(errno));
  return 1;
}

// Whether the arguments ask for help or the version (before any "--").
bool asksForHelp(const std::vector<std::string>& arguments) {
  for (const auto& argument : arguments) {
    if (argument == "--") return false;
    if (argument == "--help" || argument == "-h" || argument == "--version") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!arguments.empty() && orbloft::isCalendarCommand(arguments[0]) && !asksForHelp(arguments)) {
    return calendarCommand(argv);
  }
  orbloft::CommandLine line = orbloft::readCommandLine(argc, argv, 2);
  if (auto status = orbloft::answerCommandLine(line, kProgram, kUsage)) return *status;
  if (!line.words.empty()) {
    const std::string& command = line.words[0];
    const bool withFile = line.words.size() == 2;
    const char* directory = withFile ? line.words[1].c_str() : nullptr;
    if (command == "init") return init(directory);
    if (command == "remind") return remindIn(directory);
    return orbloft::refuseCommandLine(kProgram, kUnknownCommand + ("\"" + command + "\""));
  }
  if (!orbloft::onTerminal(kProgram)) return 1;
  // The commands of K_BAT.BAT do not inherit the mark: a K typed in one starts a launcher
  // of its own.
  ::unsetenv(orbloft::kLauncherMark);
  ::unsetenv(orbloft::kAnnouncedVariable);
  ::unsetenv(orbloft::kHandOffChannel);
  orbloft::putOwnDirectoryFirstOnPath();
  std::string shell = (orbloft::ownDirectory() / "K").string();
  orbloft::Files files(".");
  // The description of the terminal is loaded only when the terminal is to be restored.
  orbloft::rememberTerminalModes();
  // A file size limit is a failed write, as in the programs.
  std::signal(SIGXFSZ, SIG_IGN);
  orbloft::SignalWatch endRequests(kEndRequests, kEndRequests);
  // The wait for the lock of the appointment files, in the reminder while a command runs,
  // ends at once on a request to end, as the wait for the command does.
  orbloft::setEndRequestSource([]() -> std::optional<int> {
    for (int signal : kEndRequests) {
      if (orbloft::SignalWatch::noted(signal)) return signal;
    }
    return std::nullopt;
  });
  // What K hands over reaches this launcher alone, through a channel of its own.
  std::string problem;
  auto channel = orbloft::HandOffChannel::open(orbloft::privatePlacesOfEnvironment(), problem);
  if (!channel) {
    std::fprintf(stderr, "%s: no channel for the hand-off: %s\n", kProgram,
                 orbloft::printableText(problem).c_str());
    return 1;
  }
  orbloft::SystemClock clock;
  orbloft::SystemAwayNotice notice;
  orbloft::HandOffReminder reminder(files, clock, notice);
  for (;;) {
    if (!runShellOnce(files, shell, *channel, reminder.take())) return 1;
    orbloft::HandOffReading handedOver = channel->read();
    if (!handedOver.plan) {
      std::fprintf(stderr, "orbloft: K_BAT.BAT %s, so nothing in it is run.\n",
                   handedOver.problem.c_str());
      return 1;
    }
    const orbloft::HandOffPlan& plan = *handedOver.plan;
    for (const auto& command : plan.commands) {
      run(orbloft::commandArguments(command, files), files, orbloft::currentEnvironment(), *channel,
          &reminder);
    }
    if (!plan.shellAgain) return 0;
  }
}
