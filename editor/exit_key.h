// Ctrl-\, the way out of the editor at any of its waits: it ends the editor as F10 does,
// save questions included, from the prompt line, a question, a message, the help and the
// settings screens alike.
#pragma once

#include <chrono>
#include <optional>

#include "common/terminal.h"

namespace orbloft {

// Thrown by a key wait of the editor on Ctrl-\: the editor unwinds to its key loop, which
// ends it as F10 does.
struct ExitKeyPressed {};

// The terminal as the editor's screens see it: the keys of `terminal`, except Ctrl-\, which
// ends the editor. It ends it once: a Ctrl-\ pressed again while the ending asks its save
// questions is dropped, so that a key pressed twice never answers for the user.
class ExitKeyTerminal : public Terminal {
 public:
  explicit ExitKeyTerminal(Terminal& terminal) : terminal_(terminal) {}

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  void show() override { terminal_.show(); }
  void release() override { terminal_.release(); }
  void reclaim() override { terminal_.reclaim(); }

  // The ending did not end the editor (a save failed, and the editor goes on): the next
  // Ctrl-\ ends it again.
  void endingStopped() { ending_ = false; }

 private:
  Terminal& terminal_;
  bool ending_ = false;
};

}  // namespace orbloft
