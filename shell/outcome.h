// How a screen of the shell ends: every screen returns to the menu by unwinding to the
// main loop, never by calling deeper.
#pragma once

namespace orbloft {

enum class Outcome {
  kShowMenu,    // clear the screen in the menu colours and show the current menu
  kKeepScreen,  // wait at the menu again, the screen as it stands
  kEnd,         // end the program
  kRestart,     // start the program again with a fresh state
};

// Thrown by a key wait or a text field on Esc: the screen is abandoned and the main loop
// shows the current menu.
struct BackToMenu {};

}  // namespace orbloft
