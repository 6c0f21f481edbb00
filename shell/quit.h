// The two ways to end the shell with nothing handed over: the @QUIT entry, and Ctrl-\ at
// any screen, the way out of a menu set that has no entry to leave by.
#pragma once

#include <chrono>
#include <optional>

#include "common/screen.h"
#include "common/terminal.h"

namespace orbloft {

// Thrown by a key wait of the shell on Ctrl-\: the shell unwinds and ends as @QUIT ends it.
struct QuitRequested {};

// The terminal as the shell's screens see it: the keys of `terminal`, except Ctrl-\, which
// ends the shell. It ends it once: a Ctrl-\ pressed again while the shell unwinds (a print
// job handing its last lines over, say) is dropped.
class QuitKeyTerminal : public Terminal {
 public:
  explicit QuitKeyTerminal(Terminal& terminal) : terminal_(terminal) {}

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  void show() override { terminal_.show(); }
  void release() override { terminal_.release(); }
  void reclaim() override { terminal_.reclaim(); }

 private:
  Terminal& terminal_;
  bool quitting_ = false;
};

// The last screen of a quit: cleared in white on black, with the words that say how to come
// back.
void showQuitMessage(Screen& screen);

}  // namespace orbloft
