// The keys that act at once in the editor's modes, also in the middle of an entry: the
// function keys, the arrows and the page keys.
#pragma once

#include <optional>

#include "common/keys.h"
#include "editor/editor_state.h"

namespace orbloft {

enum class Command {
  kHelp,       // F1
  kMenu,       // F2
  kLocation,   // F3
  kColours,    // F4
  kBatchFile,  // F6
  kText,       // F7
  kInsertRow,  // F8
  kDeleteRow,  // F9
  kExit,       // F10; Ctrl-\ too
  kUp,
  kDown,
  kLeft,
  kRight,
  kFirstRow,  // PgUp
  kLastRow,   // PgDn
};

// The command of a key in a mode, or nothing for a key that is not active there (which the
// prompt line then ignores or takes as a character). A function key counts whether Shift,
// Ctrl or Alt is held with it. F5 does nothing anywhere, and F1 nothing once the help has
// been found missing. The name modes know F1 to F7 and F10; text mode all of them. In every
// mode Ctrl-\ is F10.
std::optional<Command> commandOf(Key key, Mode mode, bool helpMissing);

}  // namespace orbloft
