#include "platform/child_job.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/signal_watch.h"

namespace orbloft {

namespace {

// Gives the terminal to a process group. A program that is not in the foreground group
// would be stopped by SIGTTOU for it, so the signal is blocked meanwhile.
void giveTerminalTo(pid_t group) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(STDIN_FILENO, group);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

// The minute of the system clock, counted from the epoch. Zones are whole minutes apart from
// UTC, so its changes are those of the local clock's minute. Counted from the system's
// seconds, which hold every year the clock may reach.
long minuteNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long>(now.tv_sec >= 0 ? now.tv_sec / 60 : (now.tv_sec - 59) / 60);
}

// Milliseconds until the system clock reaches `minute` (at least 1: a wake just short of it
// comes back for the rest).
int untilMinute(long minute) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long left =
      (static_cast<long long>(minute) * 60 - now.tv_sec) * 1000 - now.tv_nsec / 1000000;
  return static_cast<int>(std::clamp<long long>(left, 1, 60000));
}

}  // namespace

ChildJob::ChildJob()
    : hasTerminal_(::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) {
  sigset_t all;
  sigfillset(&all);
  blocked_ = ::sigprocmask(SIG_BLOCK, &all, &unblocked_) == 0;
}

ChildJob::~ChildJob() {
  unblockSignals();
}

void ChildJob::unblockSignals() {
  if (blocked_) ::sigprocmask(SIG_SETMASK, &unblocked_, nullptr);
  blocked_ = false;
}

pid_t ChildJob::start(char* const argv[], char* const envp[], const char* directory,
                      int inherited) {
  // posix_spawn makes the child as vfork does, sharing this program's memory until the
  // exec, so that nothing of it is copied for a child that only starts another program.
  // The child does all of its set-up itself before the exec, with its signals blocked
  // meanwhile: the terminal is its group's before its program runs.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The terminal goes to the child's group while SIGTTOU is blocked in it.
  if (hasTerminal_) posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, directory);
  // A descriptor given onto itself loses its close-on-exec flag.
  if (inherited >= 0) posix_spawn_file_actions_adddup2(&actions, inherited, inherited);
  pid_t child = -1;
  const int error = ::posix_spawn(&child, argv[0], &actions, &attributes, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? child : -1;
}

int ChildJob::wait(pid_t child, MinuteWatch* watch) {
  using Clock = std::chrono::steady_clock;
  SignalWatch childEnd({SIGCHLD});
  unblockSignals();
  std::vector<int> passedOn;
  std::optional<Clock::time_point> giveUpAt;
  bool watchTerminal = hasTerminal_;
  int status = -1;
  long watchedMinute = minuteNow();
  // Sends a signal to the child's whole group, continued so that a stopped one gets it.
  auto passOn = [&](int signal) {
    ::kill(-child, signal);
    ::kill(-child, SIGCONT);
    passedOn.push_back(signal);
    if (signal == SIGHUP && !giveUpAt) giveUpAt = Clock::now() + kHangUpGrace;
  };
  for (;;) {
    SignalWatch::clearWake();
    pid_t ended = ::waitpid(child, &status, WNOHANG | WUNTRACED);
    if (ended == child && WIFSTOPPED(status)) {
      // Nobody here could continue it later, as a shell's fg would: it goes on at once.
      ::kill(-child, SIGCONT);
      continue;
    }
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    while (auto signal = SignalWatch::toPassOn(passedOn)) passOn(*signal);
    if (watch != nullptr && !giveUpAt && minuteNow() != watchedMinute) {
      // A clock set back counts as a change too: the watch looks at the minute it finds.
      watchedMinute = minuteNow();
      watch->minutePassed();
      continue;
    }
    int wait = -1;
    if (giveUpAt) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*giveUpAt - Clock::now());
      if (left.count() <= 0) {
        status = -1;
        break;
      }
      wait = static_cast<int>(left.count());
    } else if (watch != nullptr) {
      // Measured from the system clock at each wait, so that a clock set meanwhile, or a
      // machine woken from sleep, is followed within a minute.
      wait = untilMinute(watchedMinute + 1);
    }
    // Only a hang-up is watched on the terminal: its input belongs to the child.
    struct pollfd watched[2] = {{SignalWatch::wakeFd(), POLLIN, 0},
                                {watchTerminal ? STDIN_FILENO : -1, 0, 0}};
    if (::poll(watched, 2, wait) > 0 && (watched[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      watchTerminal = false;
      passOn(SIGHUP);
    }
  }
  if (hasTerminal_) giveTerminalTo(::getpgrp());
  return status;
}

}  // namespace orbloft
