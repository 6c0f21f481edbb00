/*
 * Waits for a key while keeping the clock line current; keyWait turns Esc into an exception.
 */
#include "shell/key_wait.h"

#include <chrono>

#include "shell/clock_line.h"
#include "shell/outcome.h"

namespace orbloft {

Key waitKeyWithClock(ShellState& state, Platform& platform) {
  auto key = platform.terminal.waitKey(std::chrono::milliseconds(0));
  while (!key) {
    platform.screen.color(state.appointmentColours);
    drawClockLine(state, platform);
    // The time is read after the drawing, so the drawing does not lengthen the wait.
    key = platform.terminal.waitKey(untilNextSecond(platform.clock.now()));
  }
  return *key;
}

Key keyWait(ShellState& state, Platform& platform) {
  Key key = waitKeyWithClock(state, platform);
  if (key == keys::kEsc) throw BackToMenu{};
  return key;
}

}  // namespace orbloft
