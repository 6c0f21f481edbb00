// The command processor: runs a command line to completion, or an interactive shell.
#pragma once

#include <string>
#include <string_view>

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
};

}  // namespace orbloft
