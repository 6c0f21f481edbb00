/*
 * Polls once without waiting, so a pending key returns before anything is drawn, then alternates
 * clock redraws with waits of up to a second.
 */
#include "shell/key_wait.h"

#include <chrono>

#include "shell/clock_line.h"

namespace orbloft {

Key keyWait(ShellState& state, Platform& platform) {
  auto key = platform.terminal.waitKey(std::chrono::milliseconds(0));
  while (!key) {
    platform.screen.color(state.appointmentColours);
    drawClockLine(state, platform);
    key = platform.terminal.waitKey(untilNextSecond(platform.clock.now()));
  }
  return *key;
}

}  // namespace orbloft
