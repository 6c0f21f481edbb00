// The terminal as the programs see it: it shows the screen and delivers keys.
#pragma once

#include <chrono>
#include <optional>

#include "common/keys.h"

namespace orbloft {

// Thrown from a key wait when the program was asked to end (by any signal whose default is
// to end it: SIGTERM, SIGHUP, SIGINT, SIGQUIT, ...) or its terminal went away; the program
// unwinds, restores the terminal and ends by that signal.
struct EndRequested {
  int signal;
};

class Terminal {
 public:
  static constexpr std::chrono::milliseconds kForever{-1};

  virtual ~Terminal() = default;
  // Shows the screen, then waits up to `timeout` (kForever: without limit) for a key;
  // nothing when the time passes. A timeout of 0 polls.
  virtual std::optional<Key> waitKey(std::chrono::milliseconds timeout) = 0;
  // Shows the screen as it is now, without waiting: work that the screen announces
  // ("Sorting appointments...") shows it before it starts.
  virtual void show() = 0;
  // Hands the terminal, in its normal mode, to a child program.
  virtual void release() = 0;
  // Takes the terminal back after a child program and repaints the whole screen.
  virtual void reclaim() = 0;
};

}  // namespace orbloft
