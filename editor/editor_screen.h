// The editor's main screen, painted whole from the editor's state: the header rows, the
// edit table with its blinking field, the function summary, the prompt line on row 23, the
// reason row and the function-key bar, in the colours the editor derives from its colour
// pair. Before the first menu is open, the loading line stands in its place.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "common/keys.h"
#include "common/platform.h"
#include "common/screen.h"
#include "editor/editor_state.h"

namespace orbloft {

inline constexpr int kPromptRow = 23;
inline constexpr int kReasonRow = 24;
inline constexpr int kEntryColumn = 31;      // where the typed text starts on the prompt line
inline constexpr int kMenuNameColumn = 31;   // on row 2
inline constexpr int kBatchNameColumn = 70;  // on row 2

inline constexpr ColourPair kCellColours{kBlack, kWhite};
inline constexpr ColourPair kBlinkingCellColours{blinking(kBlack), kWhite};

// The editor pair as it is, and its foreground bright.
ColourPair normalColours(const EditorState& state);
ColourPair brightColours(const EditorState& state);

// Paints the main screen as the state has it. The terminal sends only the cells that
// changed, so the whole screen is painted each time.
void paintMainScreen(const EditorState& state, Screen& screen);

// The next key of a wait at any screen of the editor, the screen sent as it stands. While
// the editor is ending, Ctrl-\ is dropped.
Key nextKey(const EditorState& state, Terminal& terminal);
// The next key of a wait on the main screen, painted from the state first.
Key waitOnMainScreen(const EditorState& state, Platform& platform);

}  // namespace orbloft
