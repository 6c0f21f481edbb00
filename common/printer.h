// The printer: a line-oriented device on which every line sent can fail.
#pragma once

#include <string_view>

namespace orbloft {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends one line, followed by CR LF; false when the printer could not take it
  // (cannot be opened, not ready, out of paper, the spooler went away).
  virtual bool printLine(std::string_view text) = 0;
  // Ends the print run (a spooler gets its job); false when the job failed.
  virtual bool endJob() = 0;
};

}  // namespace orbloft
