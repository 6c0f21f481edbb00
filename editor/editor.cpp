#include "editor/editor.h"

#include "editor/key_loop.h"
#include "editor/menu_files.h"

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

  EditorState state;
  state.surroundings = surroundings;
  openMenu(state, platform);
  runKeyLoop(state, platform);

  screen.clearIn(kPlainColours);
  return 0;
}

}  // namespace orbloft
