// The colour selection screen of F4: the three colour pairs of the settings line (the menu,
// the appointment and the editor colours), each shown on a sample of the screens it
// colours and changed with Alt-F and Alt-B under rules that keep the text readable.
#pragma once

#include "common/colours.h"
#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// Which colour of a pair Alt-F and Alt-B move on.
enum class PairPart { kForeground, kBackground };

// The pair after Alt-F or Alt-B: the colour moves on to the next of 0 to 7 (7 and any
// value above go round to 0), then the foreground moves on past every value that equals
// the background, is blue, or makes one of the twelve unreadable pairs.
ColourPair nextColours(ColourPair pair, PairPart part);

// F4: the selection screen for the MAIN menu (for any other menu, a message), then the
// main screen again, in menu-name mode and the editor colours as they now are. kExitKey
// when Ctrl-\ left it, keeping the colours as they were.
Ending chooseColours(EditorState& state, Platform& platform);

}  // namespace orbloft
