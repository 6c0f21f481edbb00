// What the fuzz targets share: the fuzzer's input taken as the files a program reads and a
// script of keys, written into a test rig that the program then runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/test_rig.h"

namespace orbloft::fuzz {

// Parts of an input are separated by this byte (the ASCII record separator).
inline constexpr char kPartSeparator = '\x1e';

// In a script of keys: this byte and the next are an extended key (0 and a scan code) ...
inline constexpr uint8_t kExtendedKey = 0x00;
// ... and this byte and the next a pause of that many seconds, in which the
// clock runs and the programs' waits time out. Pauses beyond kMostPaused seconds in all
// are left out: a waiting program does the same every second.
inline constexpr int kMostPaused = 300;
inline constexpr uint8_t kPause = 0xFF;

// An input of files and keys: the parts before the last separator that names a file are
// the files in order, the rest is the script of keys. An input with fewer parts than
// files leaves the later files missing and has no keys.
class Input {
 public:
  Input(const uint8_t* data, size_t size, std::span<const std::string_view> files);

  // The content of file i, or nothing when the input has no part for it.
  const std::string_view* file(size_t i) const { return i < files_.size() ? &files_[i] : nullptr; }
  // Writes the files that the input has into the rig's directory.
  void writeFiles(const test::TestRig& rig) const;
  // Adds the script of keys to the rig's terminal.
  void scriptKeys(test::ScriptedTerminal& terminal) const;
  // The script's bytes as a line a user typed: UTF-8, a byte that is no part of it as the
  // CP437 character it is, without the line ends and Ctrl-Z that no field takes.
  std::string typedLine() const;

 private:
  std::span<const std::string_view> names_;
  std::vector<std::string_view> files_;
  std::string_view keys_;
};

// Runs the program on the rig until it returns or its script of keys is spent.
template <typename Program>
void runUntilSpent(test::TestRig& rig, Program&& program) {
  try {
    program(rig.platform);
  } catch (const test::ScriptSpent&) {
  }
}

// Stops the run with a finding when a property of the code does not hold.
void require(bool holds, const char* what);

// A file of this content, read and rewritten in its form (new files in `newFiles`) with one
// line changed to `typed`: every other line is written byte for byte as it was stored, and
// the changed one reads back as typed in the form it was written in; a CP437 file that
// cannot hold a character of it is not written at all.
void checkRewrite(std::string_view content, std::string_view typed, Encoding::Form newFiles);

}  // namespace orbloft::fuzz
