// How a screen of the shell ended: every screen returns it, as Turbo Vision's execView returns
// its command, and the one that opened the screen acts on it. A wait inside a screen that
// the user left (Esc, Ctrl-\, Alt-M in a form) makes the screen return at once with how it
// was left, through every screen between; nothing is thrown but an end of the program that
// the terminal reports (EndRequested), which is caught where the program ends.
#pragma once

#include <optional>

#include "common/keys.h"

namespace orbloft {

enum class Outcome {
  kBack,        // back to the screen that opened this one, which goes on: a form done or
                // left with Alt-M, the listing left, a printout ended or cancelled
  kShowMenu,    // clear the screen in the menu colours and show the current menu: a screen's
                // own way back to the menu, or Esc at any of its waits
  kKeepScreen,  // wait at the menu again, the screen as it stands
  kEnd,         // end the program: a hand-off written (or, at start-up, it could not start)
  kQuit,        // end the program as @QUIT does, with nothing handed over: @QUIT itself, or
                // Ctrl-\ at any wait
  kRestart,     // start the program again with a fresh state
};

// The way out that a key takes at any wait of a screen: Esc back to the menu, Ctrl-\ out of
// the program; nothing for every other key, which the screen acts on itself.
inline std::optional<Outcome> wayOut(Key key) {
  if (key == keys::kEsc) return Outcome::kShowMenu;
  if (key == keys::kQuit) return Outcome::kQuit;
  return std::nullopt;
}

}  // namespace orbloft
