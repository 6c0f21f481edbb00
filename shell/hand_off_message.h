// The message shown when K_BAT.BAT cannot be written.
#pragma once

#include <string>
#include <string_view>

#include "common/platform.h"
#include "shell/outcome.h"

namespace orbloft {

inline constexpr std::string_view kHandOffNotDone = "The program was not handed over.";
inline constexpr std::string_view kHandOffNotReset =
    "A program handed over before will not run again.";

// Shows on rows 23 and 24 why K_BAT.BAT could not be written and what it means, in the
// current colours, and waits for Enter or Esc: kShowMenu, or kQuit for Ctrl-\ there.
Outcome showHandOffFailure(Platform& platform, std::string_view reason, std::string_view meaning);

}  // namespace orbloft
