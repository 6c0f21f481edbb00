#include "editor/editor.h"

#include <chrono>

#include "editor/editor_state.h"
#include "editor/key_loop.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT Editor v2.3...";

}  // namespace

int runEditor(Platform& platform) {
  return runEditorIn(platform, {});
}

int runEditorIn(Platform& platform, const EditorSurroundings& surroundings) {
  Screen& screen = platform.screen;
  screen.clearIn(kPlainColours);
  screen.locate(1, 1);
  screen.print(kLoadingMessage);
  // The screen reaches the terminal at key waits only: the line is sent now, so that it
  // stands while the menus are read.
  platform.terminal.show();

  EditorState state;
  state.surroundings = surroundings;
  runKeyLoop(state, platform);
  // A signal to end that came while the last save was being written is acted on now that
  // the save is done: the poll ends the editor by that signal.
  platform.terminal.waitKey(std::chrono::milliseconds(0));

  screen.clearIn(kPlainColours);
  return 0;
}

}  // namespace orbloft
