#include "editor/editor.h"

#include <chrono>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_loop.h"

namespace orbloft {

int runEditor(Platform& platform) {
  return runEditorIn(platform, {});
}

int runEditorIn(Platform& platform, const EditorSurroundings& surroundings) {
  EditorState state;
  state.surroundings = surroundings;
  // The screen reaches the terminal at key waits only: the loading line is sent now, so
  // that it stands while the menus are read.
  paintMainScreen(state, platform.screen);
  platform.terminal.show();

  runKeyLoop(state, platform);
  // A signal to end that came while the last save was being written is acted on now that
  // the save is done: the poll ends the editor by that signal.
  platform.terminal.waitKey(std::chrono::milliseconds(0));

  platform.screen.clearIn(kPlainColours);
  return 0;
}

}  // namespace orbloft
