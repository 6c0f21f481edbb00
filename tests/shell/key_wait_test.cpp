#include "shell/key_wait.h"

#include <gtest/gtest.h>

#include "shell/outcome.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::shellStateFor;
using test::TestRig;

TEST(KeyWait, TheClockLineRunsInTheAppointmentColoursWithoutSpinning) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 14, 29, 58);  // a Tuesday
  ShellState state = shellStateFor(rig);
  rig.screen.color(7, 0);
  // Three minutes without a key, then "a".
  rig.terminal.pause(180s).keys({"a"});
  EXPECT_EQ(keyWait(state, rig.platform), Key::character('a'));
  EXPECT_EQ(rig.text(1, 51, 27), "     TUESDAY  5/17  2:32 PM");
  EXPECT_EQ(rig.screen.cell(1, 77), (Cell{'M', kCyan, kRed}));
  // One wait a second at most, not a busy loop.
  EXPECT_LE(rig.terminal.waits(), 182);
  EXPECT_GE(rig.terminal.waits(), 180);
}

TEST(KeyWait, AKeyAlreadyWaitingIsTakenWithoutDrawing) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  rig.screen.color(7, 0);
  rig.terminal.keys({"F5"});
  EXPECT_EQ(keyWait(state, rig.platform), keys::f(5));
  EXPECT_EQ(rig.row(1), "");
  EXPECT_EQ(rig.screen.fg(), 7);
}

// Esc and Ctrl-\ come back from the wait like any other key: they are the ways out of every
// screen, back to the menu and out of the program; no other key is.
TEST(KeyWait, EscAndCtrlBackslashAreTheWaysOut) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  rig.terminal.pause(2s).keys({"Esc", "Ctrl-\\"});
  EXPECT_EQ(keyWait(state, rig.platform), keys::kEsc);
  EXPECT_EQ(keyWait(state, rig.platform), keys::kQuit);
  EXPECT_EQ(wayOut(keys::kEsc), Outcome::kShowMenu);
  EXPECT_EQ(wayOut(keys::kQuit), Outcome::kQuit);
  for (Key other : {keys::kEnter, keys::kAltM, keys::f(10), Key::character('q'), keys::kCtrlK}) {
    EXPECT_EQ(wayOut(other), std::nullopt) << static_cast<uint32_t>(other.code);
  }
}

}  // namespace
}  // namespace orbloft
