// One run of the printer, from its first line to the end of its job. The job is ended
// whichever way the run stops, a screen abandoned with Esc or an end of the program included,
// so that a spooler always gets its job (or, when the program is ending, is ended) and a
// device is closed. While the run lasts, the printer calls the run's watch whenever it waits
// for a device or spooler, so the screen can read its keys.
//
// Nothing is thrown through the printer: what the watch throws (the terminal's end request,
// the quit key) gives the printer's wait up and is held, and it is rethrown once the printer
// has returned. The same holds while the job is ended on the way out of a screen: the job is
// ended first, then the screen goes on leaving, with the end of the program met meanwhile if
// there was one.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "common/printer.h"

namespace orbloft {

class PrintRun {
 public:
  explicit PrintRun(Printer& printer, Printer::Watch watch = nullptr)
      : printer_(printer), watch_(std::move(watch)) {
    printer_.watchWhileWaiting([this] { return watchHolding(); });
  }
  // A job still open is ended here only when the run is left without end() or leave(),
  // which the screens do not do; a destructor reads no key, so the watch is not called.
  ~PrintRun() {
    printer_.watchWhileWaiting(nullptr);
    if (!ended_) printer_.endJob();
  }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  // Sends one line; false when the printer could not take it.
  bool line(std::string_view text) {
    const bool sent = printer_.printLine(text);
    rethrowHeld();
    return sent;
  }
  // Ends the job; false when the printer refused it (a spooler that failed).
  bool end() {
    ended_ = true;
    const bool ok = printer_.endJob();
    rethrowHeld();
    return ok;
  }
  // Ends the job as the screen is left by `leaving` (Esc, an end request), then goes on
  // leaving: with what the watch met while the job ended, if anything (it is an end of the
  // program, which outranks leaving a screen), else with `leaving`.
  [[noreturn]] void leave(std::exception_ptr leaving) {
    if (!ended_) {
      ended_ = true;
      printer_.endJob();
    }
    if (held_) std::rethrow_exception(std::exchange(held_, nullptr));
    std::rethrow_exception(leaving);
  }

 private:
  // The watch, with what it throws held: once something is held, every wait is given up.
  bool watchHolding() {
    if (held_) return true;
    if (!watch_) return false;
    try {
      return watch_();
    } catch (...) {  // held, and rethrown once the printer has returned
      held_ = std::current_exception();
      return true;
    }
  }
  void rethrowHeld() {
    if (held_) std::rethrow_exception(std::exchange(held_, nullptr));
  }

  Printer& printer_;
  Printer::Watch watch_;
  std::exception_ptr held_;  // what the watch threw while the printer waited
  bool ended_ = false;
};

}  // namespace orbloft
