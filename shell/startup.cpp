#include "shell/startup.h"

#include <variant>

#include "common/glyphs.h"
#include "common/hand_off.h"
#include "reminder/calendar.h"
#include "shell/appointments/store_updates.h"
#include "shell/clock_line.h"
#include "shell/features_summary.h"
#include "shell/hand_off_message.h"
#include "shell/menu_loading.h"
#include "shell/menu_screen.h"

namespace orbloft {

Outcome startUp(ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  screen.clearIn(kPlainColours);
  screen.locate(1, 1);
  screen.print(kLoadingMessage);

  state.today = platform.clock.date();
  state.previousDate = state.today;
  state.dayNumber = dayNumberOfDate(state.today);
  state.weekday = weekdayOf(state.dayNumber);

  // A command left by an earlier run is never run twice.
  if (FileResult reset = resetHandOff(platform.files, state.handOffChannel); !reset) {
    // If the menus then fail to load, this makes runShell return kHandOffNotWritten instead of
    // kStartUpStopped.
    state.handOffFileWritten = false;
    if (showHandOffFailure(platform, reset.error, kHandOffNotReset) == Outcome::kQuit) {
      return Outcome::kQuit;
    }
  }

  loadAppointments(state, platform.files);

  auto menus = loadMenus(platform.files);
  if (const auto* failure = std::get_if<LoadFailure>(&menus)) {
    showLoadFailure(*failure, platform);
    return Outcome::kEnd;
  }
  takeMenus(state, std::get<LoadedMenus>(std::move(menus)));

  // The main menu's screen, in its colours; the features summary once they are known.
  screen.clearIn(state.menuColours);
  screen.locate(1, 1);
  screen.print(kLoadingMessage);
  drawClockLine(state, platform);
  loadFeatures(state, platform.files);
  for (int r = 0; r < kMenuEntryLines; ++r) drawMenuLine(state, screen, r, state.entryLine(0, r));

  state.currentMenu = 0;
  // Blanks out the loading message, which stayed on row 1 while the features were read.
  screen.locate(1, 1);
  screen.print(blanks(25));
  return Outcome::kKeepScreen;
}

}  // namespace orbloft
