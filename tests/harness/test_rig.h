// Everything a scenario test drives a program with: a temporary working directory with
// real files, the screen, a scripted terminal, a set clock and the recording services.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "tests/harness/scripted_terminal.h"
#include "tests/harness/test_clock.h"
#include "tests/harness/test_services.h"

namespace orbloft::test {

// Whether `condition` holds within `limit`, looked at every 10 ms: the one way the tests wait
// for another process, never a fixed sleep.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// `length` cells of a screen row from (r, c) in the PC's character set, as TestRig::row.
std::string pcText(const Screen& screen, int r, int c, int length);

struct TestRig {
  TempDir dir;
  Screen screen;
  TestClock clock;
  ScriptedTerminal terminal{clock, &screen};
  Files files{dir.path()};
  CapturePrinter printer;
  RecordingCommands commands;
  CountingSpeaker speaker;
  Platform platform{screen, terminal, clock, files, printer, commands, speaker};

  // Writes a file of these lines, each ended by CR LF.
  void writeLines(std::string_view name, const std::vector<std::string>& lines) const;
  // Writes a file of exactly these bytes.
  void writeBytes(std::string_view name, std::string_view bytes) const;
  // The bytes of a file; empty when it is missing.
  std::string readBytes(std::string_view name) const;
  bool exists(std::string_view name) const;

  // The text of a screen row, trailing blanks taken away, in the PC's character set: each
  // cell as its CP437 byte, a character that CP437 lacks as its UTF-8 (a wide one once for
  // its two cells).
  std::string row(int r) const;
  // `length` cells of the screen from (r, c), as row gives them.
  std::string text(int r, int c, int length) const;
  // The text of a screen row in UTF-8, trailing blanks taken away: as a terminal shows it.
  std::string utf8Row(int r) const;
  // `length` cells of the screen from (r, c) in UTF-8.
  std::string utf8Text(int r, int c, int length) const;
  // Runs `program` until it returns or the script is spent.
  template <typename Program>
  void run(Program&& program) {
    try {
      program(platform);
    } catch (const ScriptSpent&) {
    }
  }
};

}  // namespace orbloft::test
