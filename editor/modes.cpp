/*
 * Puts the user back into an input mode after a message or another screen has taken over the
 * prompt. reenterMode goes by state.mode and leaves it to that mode's own function to draw its
 * prompt. mainMenuShowing ends a refusal that way, while returnToMainScreen goes to menu-name mode
 * whatever the mode was.
 */
#include "editor/modes.h"

#include <string>

#include "editor/batch_files.h"
#include "editor/editor_screen.h"
#include "editor/entry_editing.h"
#include "editor/menu_files.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kMainMustShow = "MAIN menu must be showing to change ";
inline constexpr std::string_view kHitEnter = "; hit ";

}  // namespace

void reenterMode(EditorState& state, Platform& platform) {
  switch (state.mode) {
    case Mode::kMenuName:
      enterMenuNameMode(state, platform);
      break;
    case Mode::kBatchName:
      enterBatchNameMode(state, platform);
      break;
    case Mode::kText:
      enterTextMode(state, platform);
      break;
  }
}

bool mainMenuShowing(EditorState& state, Platform& platform, std::string_view what,
                     int cursorColumn) {
  if (state.isMainMenu()) return true;
  showMessage(
      state, platform,
      std::string(kMainMustShow) + std::string(what) + std::string(kHitEnter) + enterToContinue(),
      cursorColumn, normalColours(state));
  // The message has overwritten the prompt row, so the mode's prompt must be drawn again before
  // the caller gets its refusal.
  reenterMode(state, platform);
  return false;
}

void returnToMainScreen(EditorState& state, Platform& platform) {
  state.awayFromMainScreen = false;
  redrawTable(state, platform.screen);
  showFunctionSummary(state, platform.screen);
  enterMenuNameMode(state, platform);
}

}  // namespace orbloft
