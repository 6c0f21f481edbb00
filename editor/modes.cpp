/*
 * Moves the main screen's state between modes: two functions only set fields and draw nothing, the
 * third puts up a message and waits for a key.
 */
#include "editor/modes.h"

#include <string>

#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kMainMustShow = "MAIN menu must be showing to change ";
inline constexpr std::string_view kHitEnter = "; hit ";

}  // namespace

void adoptEditorColours(EditorState& state) {
  // Needs the settings line in place: openFile and beginNewFile store it before finishLoad calls
  // this on the first load.
  state.colours = {settingValue(state.settings, Setting::kEditorForeground),
                   settingValue(state.settings, Setting::kEditorBackground)};
}

void returnToMainScreen(EditorState& state) {
  state.panel = SidePanel::kFunctionSummary;
  // A reason left standing would be shown under a screen it no longer concerns.
  state.reason.clear();
  state.mode = Mode::kMenuName;
}

Ending sayMainMenuMustShow(EditorState& state, Platform& platform, std::string_view what,
                           int cursorColumn) {
  return showMessage(
      state, platform,
      std::string(kMainMustShow) + std::string(what) + std::string(kHitEnter) + enterToContinue(),
      cursorColumn, normalColours(state));
}

}  // namespace orbloft
