#include "shell/startup.h"

#include "common/glyphs.h"
#include "common/hand_off.h"
#include "reminder/calendar.h"
#include "shell/appointments/store_updates.h"
#include "shell/hand_off_message.h"
#include "shell/menu_loading.h"

namespace orbloft {

bool startUp(ShellState& state, Platform& platform) {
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
    state.handOffFileWritten = false;
    showHandOffFailure(platform, reset.error, kHandOffNotReset);
  }

  loadAppointments(state, platform.files);

  if (auto failure = loadMenus(state, platform)) {
    showLoadFailure(*failure, platform);
    return false;
  }

  state.currentMenu = 0;
  screen.locate(1, 1);
  screen.print(blanks(25));
  return true;
}

}  // namespace orbloft
