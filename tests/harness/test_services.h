// Test forms of the printer, the command processor and the speaker: they record what the
// program did and fail where a test asks them to.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/command.h"
#include "common/printer.h"
#include "common/speaker.h"
#include "tests/harness/scripted_terminal.h"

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
  // Every line fails, the printer saying why it cannot be reached: a sentence, or one that
  // names the printer's path or command between `why` and `after`.
  void cannotBeReached(std::string why, std::string name = "", std::string after = "") {
    failAll = true;
    setUnreachable(std::move(why), std::move(name), std::move(after));
  }

  std::vector<std::string> lines;
  std::set<int> failAttempts;
  bool failAll = false;
  bool failJobEnd = false;
  int attempts = 0;
  int jobs = 0;
};

// A printer that gets stuck on one line (attempt `stuckAt`), or at the job's end (0): while
// it waits, the user presses a key, or none; it waits three rounds of its watch, then fails,
// or, when it `recovers` (a busy device that has room again), takes the line. Whether the
// program gave the wait up is recorded.
class StuckPrinter : public Printer {
 public:
  StuckPrinter(CapturePrinter& printer, ScriptedTerminal& terminal, int stuckAt,
               std::optional<Key> key)
      : printer_(printer), terminal_(terminal), stuckAt_(stuckAt), key_(key) {}
  bool printLine(std::string_view text) override {
    if (printer_.attempts + 1 != stuckAt_) return printer_.printLine(text);
    ++printer_.attempts;
    waitStuck();
    if (!recovers || givenUp) return false;
    printer_.lines.emplace_back(text);
    return true;
  }
  bool endJob() override {
    bool ended = printer_.endJob();
    if (stuckAt_ != 0) return ended;
    waitStuck();
    return recovers && !givenUp && ended;
  }

 private:
  void waitStuck() {
    if (key_) terminal_.press(*key_);
    if (endRequestWhileStuck) terminal_.endRequest(*endRequestWhileStuck);
    for (int round = 0; round < 3 && !givenUp; ++round) givenUp = giveUpWaiting();
    for (Key key : keysAfterWait) terminal_.press(key);
  }

 public:
  bool givenUp = false;  // the program gave the wait up through its watch
  // A signal that asks the program to end, arriving while the printer is stuck.
  std::optional<int> endRequestWhileStuck;
  // The stuck line goes through once the wait is over, unless the program gave it up.
  bool recovers = false;
  // Keys the user presses once the wait is over (at the prompt that may follow).
  std::vector<Key> keysAfterWait;

 private:
  CapturePrinter& printer_;
  ScriptedTerminal& terminal_;
  int stuckAt_;
  std::optional<Key> key_;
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
