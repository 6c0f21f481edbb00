// The terminal type that TERM names, and whether the programs can draw on it: a full
// screen needs a terminal that places the cursor and clears the screen.
#pragma once

#include <optional>
#include <string>

namespace orbloft {

// What the description of a terminal type offers that drawing a full screen needs.
struct TerminalType {
  bool known = false;         // a description of the type was found
  bool placesCursor = false;  // cursor addressing (cup)
  bool clears = false;        // clearing the screen (clear)
};

// Looks the type up in the terminal descriptions of the system (terminfo); a description
// found stays loaded, for drawing, in place of any loaded before.
TerminalType loadTerminalType(const char* term);

// Why the programs cannot draw on a terminal of type `term` (TERM; null when unset) as
// `type` describes it, as a message; nothing when they can.
std::optional<std::string> terminalTypeRefusal(const char* term, const TerminalType& type);

}  // namespace orbloft
