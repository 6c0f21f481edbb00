// The command processor: runs a command line to completion, or an interactive shell.
#pragma once

#include <string_view>

namespace orbloft {

class CommandProcessor {
 public:
  virtual ~CommandProcessor() = default;
  // Runs one command line and returns when it has finished.
  virtual void run(std::string_view commandLine) = 0;
  // Starts the command processor for interactive use; returns when the user leaves it.
  virtual void interactive() = 0;
};

}  // namespace orbloft
