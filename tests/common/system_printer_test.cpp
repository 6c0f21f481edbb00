#include "common/system_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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
  EXPECT_EQ(contents(file), std::string("   one\r\n\x01\xB0 \t\r\ntwo\r\n"));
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

}  // namespace
}  // namespace orbloft
