// Test forms of the printer, the command processor and the speaker: they record what the
// program did and fail where a test asks them to.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/command.h"
#include "common/printer.h"
#include "common/speaker.h"

namespace orbloft::test {

// Captures printed lines. Attempts are counted from 1 over the printer's whole life;
// an attempt listed in failAttempts fails and prints nothing.
class CapturePrinter : public Printer {
 public:
  bool printLine(std::string_view text) override {
    ++attempts;
    if (failAttempts.count(attempts) > 0 || failAll) return false;
    lines.emplace_back(text);
    return true;
  }
  bool endJob() override {
    ++jobs;
    return !failJobEnd;
  }

  std::vector<std::string> lines;
  std::set<int> failAttempts;
  bool failAll = false;
  bool failJobEnd = false;
  int attempts = 0;
  int jobs = 0;
};

// Records the command lines run and the interactive sessions started; `onRun` lets a test
// play the part of the program (write a file, say).
class RecordingCommands : public CommandProcessor {
 public:
  void run(std::string_view commandLine) override {
    lines.emplace_back(commandLine);
    if (onRun) onRun(commandLine);
  }
  void interactive() override {
    ++interactiveSessions;
    if (onInteractive) onInteractive();
  }

  std::vector<std::string> lines;
  int interactiveSessions = 0;
  std::function<void(std::string_view)> onRun;
  std::function<void()> onInteractive;
};

class CountingSpeaker : public Speaker {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

}  // namespace orbloft::test
