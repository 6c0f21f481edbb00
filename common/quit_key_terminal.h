// Ctrl-\, the way out of either program at any of its waits: a terminal that hands every
// key on but Ctrl-\, which it turns into the program's own ending (`Ending`, thrown from the
// wait, so that the program unwinds to where it ends).
#pragma once

#include <chrono>
#include <optional>

#include "common/terminal.h"

namespace orbloft {

// It ends the program once: a Ctrl-\ pressed again while the ending runs (its save
// questions, a print job handing its last lines over) is dropped, so that a key pressed
// twice never answers for the user.
template <typename Ending>
class QuitKeyTerminal : public Terminal {
 public:
  explicit QuitKeyTerminal(Terminal& terminal) : terminal_(terminal) {}

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override {
    auto key = terminal_.waitKey(timeout);
    if (key != keys::kQuit) return key;
    if (ending_) return std::nullopt;
    ending_ = true;
    throw Ending{};
  }
  void show() override { terminal_.show(); }
  void release() override { terminal_.release(); }
  void reclaim() override { terminal_.reclaim(); }

  // The ending did not end the program (a save failed, and it goes on): Ctrl-\ pressed
  // next ends it again.
  void endingStopped() { ending_ = false; }

 private:
  Terminal& terminal_;
  bool ending_ = false;
};

}  // namespace orbloft
