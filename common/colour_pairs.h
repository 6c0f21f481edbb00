// The curses colour pairs of the PC palette. Colours are started once the terminal is
// taken over; each pair is set up the first time something is drawn in it: a screen uses a
// handful of the 128, and curses files every pair it sets up in a search tree.
#pragma once

#include <bitset>

#include "common/terminal_capabilities.h"

namespace orbloft {

// Starts colours; fills in what the terminal's colours allow.
void startColours(TerminalCapabilities& capabilities);

class ColourPairs {
 public:
  explicit ColourPairs(const TerminalCapabilities& capabilities);
  // The pair numbered as colourPair numbers it, set up in curses if it was not yet.
  short use(short pair);

 private:
  bool coloured_;
  bool sixteenColours_;
  std::bitset<8 * 16 + 1> ready_;
};

}  // namespace orbloft
