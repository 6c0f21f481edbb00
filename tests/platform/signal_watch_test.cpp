#include "platform/signal_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/child_job.h"
#include "platform/system_commands.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

volatile sig_atomic_t ownHandlerRan = 0;
void ownHandler(int) {
  ownHandlerRan = 1;
}

bool woken() {
  struct pollfd wake = {SignalWatch::wakeFd(), POLLIN, 0};
  return ::poll(&wake, 1, 0) == 1;
}

// Each signal has a flag of its own, so none is lost among many of another; the pipe only
// wakes; the handler that was there before comes back.
TEST(SignalWatch, NotesEachSignalOnItsOwnAndPutsBackWhatItReplaced) {
  std::signal(SIGUSR1, ownHandler);
  {
    SignalWatch watch({SIGUSR1, SIGUSR2});
    SignalWatch::clearWake();
    EXPECT_FALSE(woken());
    for (int i = 0; i < 100000; ++i) ::raise(SIGUSR2);  // far more than the pipe holds
    ::raise(SIGUSR1);
    EXPECT_TRUE(woken());
    EXPECT_TRUE(SignalWatch::noted(SIGUSR1));
    EXPECT_TRUE(SignalWatch::take(SIGUSR2));
    EXPECT_FALSE(SignalWatch::noted(SIGUSR2));
    SignalWatch::clearWake();
    EXPECT_FALSE(woken());
    EXPECT_TRUE(SignalWatch::noted(SIGUSR1));  // emptying the pipe forgets no signal
    EXPECT_EQ(ownHandlerRan, 0);
  }
  ::raise(SIGUSR1);
  EXPECT_EQ(ownHandlerRan, 1);
  std::signal(SIGUSR1, SIG_DFL);
}

// A crash signal rescues the terminal first, then ends the program as it would have.
int rescuePipe[2];
TEST(CrashGuard, RescuesThenDiesOfTheSignal) {
  ASSERT_EQ(::pipe(rescuePipe), 0);
  pid_t child = ::fork();
  if (child == 0) {
    static CrashGuard guard([] { [[maybe_unused]] ssize_t n = ::write(rescuePipe[1], "r", 1); });
    ::raise(SIGSEGV);
    ::_exit(0);
  }
  ::close(rescuePipe[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  char rescued = 0;
  EXPECT_EQ(::read(rescuePipe[0], &rescued, 1), 1);
  ::close(rescuePipe[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

// Whether a process is gone (or a zombie that nobody has reaped yet).
bool gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return !(stat >> pidField >> name >> state) || state == "Z";
}

// A command run as a job: a hang-up that comes while it runs is passed on to the
// command's whole group (here a shell and the sleep it waits for), which ends with it.
TEST(ChildJob, AHangUpReachesEveryProcessOfTheCommand) {
  test::TestRig rig;
  SignalWatch watch({SIGHUP}, {SIGHUP});
  pid_t hangUp = ::fork();
  if (hangUp == 0) {
    // The hang-up comes once the command runs, its sleep started.
    test::eventually([&] { return rig.files.find("sleep.pid").has_value(); },
                     std::chrono::seconds(10));
    ::kill(::getppid(), SIGHUP);
    ::_exit(0);
  }
  auto start = std::chrono::steady_clock::now();
  // sleep.pid appears by a rename, so that whoever finds it finds the pid in it.
  int status = runToCompletion(
      {"/bin/sh", "-c",
       "sleep 30 & echo $! > sleep.new && mv sleep.new sleep.pid; wait; echo never > after.txt"},
      rig.files);
  EXPECT_LT(std::chrono::steady_clock::now() - start, ChildJob::kHangUpGrace);
  ::waitpid(hangUp, nullptr, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
  EXPECT_TRUE(SignalWatch::noted(SIGHUP));  // the program ends by it next
  pid_t sleeper = std::stoi(rig.readBytes("sleep.pid"));
  EXPECT_TRUE(test::eventually([&] { return gone(sleeper); }, std::chrono::seconds(1)));
  if (!gone(sleeper)) ::kill(sleeper, SIGKILL);
  EXPECT_FALSE(rig.files.find("after.txt").has_value());
}

// A command that stops (Ctrl-Z) would wait for a shell's fg that nobody can give: it goes
// on at once.
TEST(ChildJob, AStoppedCommandGoesOn) {
  test::TestRig rig;
  int status = runToCompletion({"/bin/sh", "-c", "kill -STOP $$; exit 7"}, rig.files);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace orbloft
