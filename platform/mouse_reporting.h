// The strings that turn the terminal's mouse reports on and off, from its description: the
// reports the key decoder reads are xterm's SGR form, of buttons pressed and let go and the
// wheel.
#pragma once

#include <optional>
#include <string>

namespace orbloft {

struct MouseReporting {
  std::string on;
  std::string off;
  friend bool operator==(const MouseReporting&, const MouseReporting&) = default;
};

// For a terminal whose loaded description says it has a mouse (kmous, or XM): XM's own
// strings where it has them, else xterm's modes 1000 (buttons and wheel); with the SGR
// form (mode 1006) added where they lack it. Nothing for a terminal without a mouse.
std::optional<MouseReporting> describedMouseReporting();

}  // namespace orbloft
