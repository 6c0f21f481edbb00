#include "platform/system_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/harness/environment_variable.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The printer under the default SIGPIPE disposition, as a program that never changed it
// would have it; the signal is put back as it was afterwards.
class DefaultPipeSignal {
 public:
  DefaultPipeSignal() : previous_(std::signal(SIGPIPE, SIG_DFL)) {}
  ~DefaultPipeSignal() { std::signal(SIGPIPE, previous_); }

 private:
  void (*previous_)(int);
};

TEST(SystemPrinter, AFileGetsEveryJobAppendedWithCrLf) {
  test::TempDir dir;
  const auto file = dir.path() / "printed.txt";
  SystemPrinter printer(file.string());
  EXPECT_TRUE(printer.printLine("   one"));
  EXPECT_TRUE(printer.printLine(std::string("\x01\xB0 \t", 4)));
  EXPECT_TRUE(printer.endJob());
  EXPECT_TRUE(printer.printLine("two"));
  EXPECT_TRUE(printer.endJob());
  EXPECT_EQ(contents(file), std::string("   one\r\n?\xB0      \r\ntwo\r\n"));
}

// A control byte never reaches the printer as a control code: it goes as its glyph's
// stand-in (arrows as arrows, the rest as '?'), and so does a glyph of a control code that
// CP437 would send as that code; a tab as blanks to the next tab stop of eight, counted in
// the columns the printer prints (a wide character two in UTF-8, its '?' one in CP437);
// every other byte as it is.
TEST(SystemPrinter, ControlBytesGoAsTheirStandIns) {
  struct Case {
    std::string text;
    std::string printed;
    Encoding::Form form = Encoding::kCp437;
  } const cases[] = {
      {"page\x0C"
       "break",
       "page?break"},
      {std::string("nul\0byte", 8), "nul byte"},
      {"\x1B"
       "E bold",
       "<E bold"},  // 27, the glyph of a left arrow
      {"\x01\x02\x07\x08\x0A\x0D\x1F\x7F", "??????v?"},
      {"\x18\x19\x1A\x1B\x10\x11\x1E\x1F", "^v><><^v"},
      {"\tone\ttwo", "        one     two"},
      {"1234567\t8", "1234567 8"},
      {"\xB0\xDB\xFE \xE9t\xE9", "\xB0\xDB\xFE \xE9t\xE9"},
      {"\xC3\xA9\tx", "\x82       x"},   // é
      {"\xE4\xB8\xAD\tx", "?       x"},  // 中
      {"\xC3\xA9\tx", "\xC3\xA9       x", Encoding::kUtf8},
      {"\xE4\xB8\xAD\tx", "\xE4\xB8\xAD      x", Encoding::kUtf8},
      // ← ♀ ◙ → ☺: in CP437 the codes 27, 12, 10, 26 and 1
      {"\xE2\x86\x90 \xE2\x99\x80 \xE2\x97\x99 \xE2\x86\x92 \xE2\x98\xBA", "< ? ? > ?"},
      {"\xE2\x86\x90 \xE2\x98\xBA", "\xE2\x86\x90 \xE2\x98\xBA", Encoding::kUtf8},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const auto file = dir.path() / "printed.txt";
    SystemPrinter printer(file.string(), SystemPrinter::kStallLimit, c.form);
    EXPECT_TRUE(printer.printLine(c.text));
    EXPECT_TRUE(printer.endJob());
    EXPECT_EQ(contents(file), c.printed + "\r\n") << c.printed;
  }
}

TEST(SystemPrinter, APrinterThatCannotBeOpenedFailsEveryLine) {
  test::TempDir dir;
  for (std::string name :
       {std::string(), (dir.path() / "no" / "such").string(), dir.path().string()}) {
    SystemPrinter printer(name);
    EXPECT_FALSE(printer.printLine("one")) << name;
    EXPECT_FALSE(printer.printLine("two")) << name;
    EXPECT_TRUE(printer.endJob()) << name;  // nothing was begun
  }
}

// A printer that cannot be reached at all says why; one that can says nothing, and a
// reason given earlier goes once it has been reached.
TEST(SystemPrinter, SaysWhyItCannotBeReached) {
  test::TempDir dir;
  const std::string missing = (dir.path() / "no" / "such").string();
  const std::string printed = (dir.path() / "printed.txt").string();
  struct Case {
    std::string name;
    std::string why;
  } const cases[] = {
      {"", "No printer is set up: set ORBLOFT_PRINTER to a device, a file or |COMMAND."},
      {missing, "Cannot open the printer " + missing + ": No such file or directory"},
      {"|orbloft-no-such-spooler -P x",
       "The print command orbloft-no-such-spooler -P x was not found."},
      {printed, ""},
      {"|cat > /dev/null; exit 3", ""},  // reached: the job failed there
  };
  for (const auto& c : cases) {
    SystemPrinter printer(c.name);
    for (int line = 0; line < 3; ++line) printer.printLine("line");
    printer.endJob();
    EXPECT_EQ(printer.whyUnreachable(), c.why) << c.name;
  }

  // A long name is shortened in its middle so that the sentence fits the width asked for
  // (the reminder's status row here) and its reason shows whole; both ends of the name stay.
  const std::string deep = "/no-such-directory-of-printers/" + std::string(80, 'd') + "/lp0";
  const std::string command = "|orbloft-no-such-spooler " + std::string(80, 'o') + " -P office";
  struct Long {
    std::string name;
    std::string why;
  } const longNames[] = {
      {deep, "Cannot open the printer /no-such-d...dddddd/lp0: No such file or directory"},
      {command, "The print command orbloft-no-such-spo...ooooooooo -P office was not found."},
  };
  for (const auto& c : longNames) {
    SystemPrinter printer(c.name);
    printer.printLine("line");
    printer.endJob();
    EXPECT_EQ(printer.whyUnreachable(74), c.why) << c.name;
    EXPECT_EQ(printer.whyUnreachable(74).size(), 74u) << c.name;
  }

  // The spooler is not found, then is: the reason goes.
  const auto spooler = dir.path() / "spooler";
  SystemPrinter later("|'" + spooler.string() + "'");
  later.printLine("one");
  EXPECT_FALSE(later.endJob());
  EXPECT_NE(later.whyUnreachable(), "");
  std::ofstream(spooler) << "#!/bin/sh\ncat > /dev/null\n";
  std::filesystem::permissions(spooler, std::filesystem::perms::owner_all);
  EXPECT_TRUE(later.printLine("two"));
  EXPECT_TRUE(later.endJob());
  EXPECT_EQ(later.whyUnreachable(), "");
}

// With no printer named, lp is looked for on PATH when a job begins, not when the program
// starts: an lp put there after the start takes the job.
TEST(SystemPrinter, WithNoPrinterNamedLpIsLookedForWhenAJobBegins) {
  test::TempDir dir;
  test::EnvironmentVariable path("PATH", dir.path().c_str());
  test::EnvironmentVariable named("ORBLOFT_PRINTER", nullptr);
  SystemPrinter printer;
  EXPECT_FALSE(printer.printLine("none yet"));
  EXPECT_EQ(printer.whyUnreachable(),
            "No printer is set up: set ORBLOFT_PRINTER to a device, a file or |COMMAND.");
  const auto spooled = dir.path() / "spooled.txt";
  const auto lp = dir.path() / "lp";
  std::ofstream(lp) << "#!/bin/sh\nexec /bin/cat > '" << spooled.string() << "'\n";
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  EXPECT_TRUE(printer.printLine("one"));
  EXPECT_TRUE(printer.endJob());
  EXPECT_EQ(contents(spooled), "one\r\n");
}

TEST(SystemPrinter, ASpoolerGetsTheJobAndItsExitStatusIsTheJobs) {
  test::TempDir dir;
  const auto file = dir.path() / "spooled.txt";
  SystemPrinter good("|cat > '" + file.string() + "'");
  EXPECT_TRUE(good.printLine("one"));
  EXPECT_TRUE(good.printLine("two"));
  EXPECT_TRUE(good.endJob());
  EXPECT_EQ(contents(file), "one\r\ntwo\r\n");

  SystemPrinter refusing("|cat > /dev/null; exit 3");
  EXPECT_TRUE(refusing.printLine("one"));
  EXPECT_FALSE(refusing.endJob());
  // A new job starts a new spooler.
  EXPECT_TRUE(refusing.printLine("two"));
  EXPECT_FALSE(refusing.endJob());
}

TEST(SystemPrinter, ASpoolerThatStopsReadingFailsTheLinesWithoutASignal) {
  DefaultPipeSignal signal;
  test::TempDir dir;
  const auto file = dir.path() / "head.txt";
  // Takes two lines and ends: the lines after them cannot reach the printer.
  SystemPrinter printer("|head -n 2 > '" + file.string() + "'");
  EXPECT_TRUE(printer.printLine("one"));
  EXPECT_TRUE(printer.printLine("two"));
  bool failed = false;
  const std::string line(1000, 'x');
  for (int i = 0; i < 2000 && !failed; ++i) {
    failed = !printer.printLine(line);
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(failed);
  printer.endJob();
  EXPECT_EQ(contents(file), "one\r\ntwo\r\n");

  // One that shuts its input and stays: the next line finds no reader.
  SystemPrinter deaf("|exec 0<&-; sleep 0.2");
  bool sent = deaf.printLine("one");
  for (int i = 0; i < 200 && sent; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sent = deaf.printLine("again");
  }
  EXPECT_FALSE(sent);
  EXPECT_TRUE(deaf.endJob());  // its failure was the lines'; the last spooler of the run is fine
}

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A printer that never takes data fails its line once the stall limit has passed, and a
// spooler that never ends is ended at the job's end: neither holds the program up.
TEST(SystemPrinter, APrinterThatTakesNoDataFailsWithinTheStallLimit) {
  test::TempDir dir;
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A reader that holds the FIFO open and reads nothing.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto pidFile = dir.path() / "pid";
  struct Case {
    const char* what;
    std::string name;
  } const cases[] = {
      {"a FIFO that nobody reads", fifo.string()},
      {"a spooler that never reads", "|echo $$ > '" + pidFile.string() + "'; exec sleep 1000"},
  };
  const std::string line(1000, 'x');
  for (const auto& c : cases) {
    SystemPrinter printer(c.name, 300ms);
    auto started = Clock::now();
    int sent = 0;
    while (sent < 1000 && printer.printLine(line)) ++sent;
    EXPECT_LT(sent, 1000) << c.what;  // the pipe took what it holds, then nothing
    printer.endJob();
    EXPECT_LT(Clock::now() - started, 5s) << c.what;
  }
  ::close(reader);
  // The spooler that never ended was ended, with all it started.
  pid_t spooler = std::stoi(contents(pidFile));
  EXPECT_NE(::kill(spooler, 0), 0);

  // Nobody at the other end of a FIFO: the line fails at once.
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  SystemPrinter unread(fifo.string(), 300ms);
  auto started = Clock::now();
  EXPECT_FALSE(unread.printLine("one"));
  EXPECT_LT(Clock::now() - started, 250ms);
}

// The pid that a spooler of the form "|echo $$ > FILE; exec ..." wrote, once it has.
pid_t spoolerPid(const std::filesystem::path& file) {
  for (auto until = Clock::now() + 10s; Clock::now() < until;) {
    std::string written = contents(file);
    if (!written.empty() && written.back() == '\n') return static_cast<pid_t>(std::stoi(written));
    std::this_thread::sleep_for(10ms);
  }
  return -1;
}

// Whether the process still runs (a zombie counts as ended, one reaped is gone).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return stat >> pidField >> name >> state && state != "Z";
}

// A spooler never outlives the printer: one whose wait was left by the watch throwing (the
// program ending) is still ended, and a printer destroyed while its spooler runs ends the
// spooler's process group at once, without waiting for the job.
TEST(SystemPrinter, ASpoolerIsEndedWithThePrinter) {
  for (bool throwingWatch : {true, false}) {
    SCOPED_TRACE(throwingWatch ? "the watch threw" : "the job was never ended");
    test::TempDir dir;
    const auto pidFile = dir.path() / "spooler.pid";
    pid_t spooler = -1;
    auto started = Clock::now();
    {
      SystemPrinter printer("|echo $$ > '" + pidFile.string() + "'; exec sleep 37", 60s);
      EXPECT_TRUE(printer.printLine("one"));
      spooler = spoolerPid(pidFile);
      ASSERT_GT(spooler, 0);
      if (throwingWatch) {
        printer.watchWhileWaiting([]() -> bool { throw std::runtime_error("ending"); });
        EXPECT_THROW(printer.endJob(), std::runtime_error);
        EXPECT_TRUE(running(spooler));
      }
    }
    EXPECT_FALSE(running(spooler));
    EXPECT_LT(Clock::now() - started, 5s);
  }
}

TEST(SystemPrinter, TheWatchIsCalledWhileItWaitsAndCanGiveTheWaitUp) {
  test::TempDir dir;
  int watched = 0;
  SystemPrinter printer("|sleep 1000", 60s);
  printer.watchWhileWaiting([&] { return ++watched >= 3; });
  auto started = Clock::now();
  const std::string line(1000, 'x');
  while (printer.printLine(line)) {
  }
  EXPECT_EQ(watched, 3);
  // The failure was the line's; the spooler that stopped is ended without a long wait.
  EXPECT_TRUE(printer.endJob());
  // A job whose end is given up has failed.
  EXPECT_TRUE(printer.printLine("one"));
  EXPECT_FALSE(printer.endJob());
  EXPECT_LT(Clock::now() - started, 10s);

  // A spooler that takes its time to end is waited for, and the job is good.
  const auto file = dir.path() / "slow.txt";
  SystemPrinter slow("|cat > '" + file.string() + "'; sleep 0.3", 5s);
  watched = 0;
  slow.watchWhileWaiting([&] { return ++watched > 1000; });
  EXPECT_TRUE(slow.printLine("one"));
  EXPECT_TRUE(slow.endJob());
  EXPECT_GT(watched, 0);
  EXPECT_EQ(contents(file), "one\r\n");
}

// A file or a |COMMAND gets the text in the locale's form; ORBLOFT_PRINTER_ENCODING names
// another. In CP437 a character the code page lacks is '?' on the paper.
TEST(SystemPrinter, TheTextGoesInTheLocalesFormOrTheOneNamed) {
  struct Case {
    const char* named;
    Encoding::Form locale;
    std::string printed;
  } const cases[] = {
      {nullptr, Encoding::kUtf8, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x95\x90"},
      {nullptr, Encoding::kCp437, "Caf\x82 ? \xCD"},
      {"cp437", Encoding::kUtf8, "Caf\x82 ? \xCD"},
      {"UTF-8", Encoding::kCp437, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x95\x90"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const auto file = dir.path() / "printed.txt";
    test::EnvironmentVariable named("ORBLOFT_PRINTER", file.c_str());
    test::EnvironmentVariable encoding("ORBLOFT_PRINTER_ENCODING", c.named);
    SystemPrinter printer(c.locale);
    EXPECT_TRUE(printer.printLine("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x95\x90"));
    EXPECT_TRUE(printer.endJob());
    EXPECT_EQ(contents(file), c.printed + "\r\n") << (c.named ? c.named : "locale");
  }
}

}  // namespace
}  // namespace orbloft
