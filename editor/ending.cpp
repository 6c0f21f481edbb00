/*
 * Blocks until a key the caller may act on arrives, repainting the main screen first if asked.
 */
#include "editor/ending.h"

#include "editor/editor_screen.h"

namespace orbloft {

Key nextKey(const EditorState& state, Terminal& terminal) {
  for (;;) {
    auto key = terminal.waitKey(Terminal::kForever);
    // An empty result also waits again, so callers need no check.
    if (key && !(state.ending && *key == keys::kQuit)) return *key;
  }
}

Key waitOnMainScreen(const EditorState& state, Platform& platform) {
  paintMainScreen(state, platform.screen);
  return nextKey(state, platform.terminal);
}

}  // namespace orbloft
