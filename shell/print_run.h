// One run of the printer, from its first line to the end of its job. The job is ended
// whichever way the run stops, a screen abandoned with Esc included, so that a spooler
// always gets its job and a device is closed. While the run lasts, the printer calls the
// run's watch whenever it waits for a device or spooler, so the screen can read its keys.
#pragma once

#include <string_view>
#include <utility>

#include "common/printer.h"

namespace orbloft {

class PrintRun {
 public:
  explicit PrintRun(Printer& printer, Printer::Watch watch = nullptr) : printer_(printer) {
    printer_.watchWhileWaiting(std::move(watch));
  }
  ~PrintRun() {
    if (!ended_) printer_.endJob();
    printer_.watchWhileWaiting(nullptr);
  }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  // Sends one line; false when the printer could not take it.
  bool line(std::string_view text) { return printer_.printLine(text); }
  // Ends the job; false when the printer refused it (a spooler that failed).
  bool end() {
    ended_ = true;
    return printer_.endJob();
  }

 private:
  Printer& printer_;
  bool ended_ = false;
};

}  // namespace orbloft
