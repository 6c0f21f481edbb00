// The keys of a print screen while its printer works (the instructions' printing, the
// appointment listing's), and the printer's waits watched by them.
//
// While the printer waits for a device or spooler that has no room for the next line, or
// for the spooler's end: Esc and Ctrl-\ give the wait up and say how the screen is left; F2
// is noted for the screen that cancels with it, and does not give the wait up (a busy
// printer is no printer error); other keys are dropped, so that none answers a prompt not
// yet shown. Once a wait was given up, every later one is given up at once (the job's end
// too): the screen is on its way out. Once the screen is being left by Ctrl-\, the quit
// key pressed again is dropped: a key pressed twice never answers for the user.
//
// An end of the program asked for while the printer waits (a signal, the terminal gone)
// gives the wait up and is held: nothing is thrown through the printer, which ends its
// spoolers on its own ways out only. It is raised again as soon as the printer has returned.
#pragma once

#include <optional>
#include <string_view>

#include "common/printer.h"
#include "common/terminal.h"
#include "shell/outcome.h"

namespace orbloft {

class PrinterKeys {
 public:
  // Watches the printer's waits from here until the keys are done with.
  PrinterKeys(Printer& printer, Terminal& terminal);
  ~PrinterKeys();
  PrinterKeys(const PrinterKeys&) = delete;
  PrinterKeys& operator=(const PrinterKeys&) = delete;

  // Sends a line; false when the printer could not take it.
  bool line(std::string_view text);
  // Ends the printer's job; false when the job failed (a spooler that refused it, or had
  // not ended 10 seconds after it).
  bool endJob();

  // Between lines, the keys pressed meanwhile: F2 is noted, Ctrl-\ leaves, others (Esc too)
  // are dropped.
  void readPressed();
  // Whether F2 was pressed since it was last asked, between lines or while the printer
  // waited.
  bool takeF2();
  // How the screen is left by a key read here, when it is.
  std::optional<Outcome> left() const { return left_; }
  // The screen is being left by a key of one of its own prompts.
  void leaving(Outcome how) { left_ = how; }

 private:
  // The printer's watch: true gives its wait up.
  bool watch();
  // Takes a way out read while the printer waits; true when it gives the wait up.
  bool takeWayOut(Key key);
  void raiseEndRequest();

  Printer& printer_;
  Terminal& terminal_;
  std::optional<Outcome> left_;
  bool f2_ = false;
  bool givenUp_ = false;                    // a wait was given up: every later one is too
  std::optional<EndRequested> endRequest_;  // met while the printer waited
};

}  // namespace orbloft
