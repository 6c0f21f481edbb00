#include "tests/fuzz/fuzz_input.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace orbloft::fuzz {

Input::Input(const uint8_t* data, size_t size, std::span<const std::string_view> files)
    : names_(files) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (files_.size() < names_.size()) {
    size_t end = rest.find(kPartSeparator);
    files_.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) return;
    rest.remove_prefix(end + 1);
  }
  keys_ = rest;
}

void Input::writeFiles(const test::TestRig& rig) const {
  for (size_t i = 0; i < files_.size(); ++i) rig.writeBytes(names_[i], files_[i]);
}

void Input::scriptKeys(test::ScriptedTerminal& terminal) const {
  int pausedSeconds = 0;
  for (size_t i = 0; i < keys_.size(); ++i) {
    const auto byte = static_cast<uint8_t>(keys_[i]);
    const bool paired = (byte == kExtendedKey || byte == kPause) && i + 1 < keys_.size();
    if (!paired) {
      if (byte != kExtendedKey) terminal.press(Key::character(byte));
      continue;
    }
    const auto next = static_cast<uint8_t>(keys_[++i]);
    if (byte == kExtendedKey) {
      if (next != 0) terminal.press(Key::extended(next));  // no key reads as 0 and 0
    } else if (pausedSeconds + next <= kMostPaused) {
      pausedSeconds += next;
      terminal.pause(std::chrono::seconds(next));
    }
  }
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace orbloft::fuzz

// libFuzzer calls this once before the first input, in every target linked with this file:
// the rigs' directories go on a memory file system where there is one, so that the flush
// of every rewrite costs nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  return 0;
}
