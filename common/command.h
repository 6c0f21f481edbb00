// The command processor: runs a command line to completion, or an interactive shell.
#pragma once

#include <string>
#include <string_view>

#include "common/minute_watch.h"

namespace orbloft {

// The line with carriage returns and trailing blanks taken away.
inline std::string cleanCommandLine(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c != '\r') out += c;
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

class CommandProcessor {
 public:
  virtual ~CommandProcessor() = default;
  // Runs one command line and returns when it has finished.
  virtual void run(std::string_view commandLine) = 0;
  // Starts the command processor for interactive use; returns when the user leaves it.
  virtual void interactive() = 0;

  // The watch called at each change of minute while a command or the interactive command
  // processor runs; with none (the default), the wait never wakes before the end.
  void watchMinutes(MinuteWatch* watch) { minuteWatch_ = watch; }
  MinuteWatch* minuteWatch() const { return minuteWatch_; }

 private:
  MinuteWatch* minuteWatch_ = nullptr;
};

}  // namespace orbloft
