#include "shell/dispatch.h"

#include "common/glyphs.h"
#include "common/hand_off.h"
#include "common/menu_file.h"
#include "shell/appointments/appointment_menu.h"
#include "shell/document_viewer.h"
#include "shell/features_summary.h"
#include "shell/hand_off_message.h"
#include "shell/resident_pause.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kCommandProcessorMessage =
    "Type \"EXIT\" to return to ORB*LOFT...";

// The menu that a "&" entry leads to; start-up wrote its number into the entry.
int targetMenu(const std::string& line) {
  int number = menuNumber(line);
  // A number past the last menu falls back to menu 0, which keeps currentMenu below kMaxMenus.
  return number < kMaxMenus ? number : 0;
}

// Writes K_BAT.BAT and ends the shell; when the file cannot be written, says so and stays.
Outcome handOff(ShellState& state, Platform& platform, std::vector<std::string> lines) {
  FileResult written = writeHandOff(platform.files, state.handOffChannel, lines);
  if (!written) {
    state.handOffFileWritten = false;
    return showHandOffFailure(platform, written.error, kHandOffNotDone);
  }
  state.handOffFileWritten = true;
  platform.screen.clearIn(kPlainColours);
  return Outcome::kEnd;
}

// Says on row 1, left of the clock line (which starts at column 47 at the earliest), why an
// entry's command was not run; the notice stands until the next key at the menu.
inline constexpr std::string_view kCommandCutShort = "Not run: over 8 characters; use a batch file";

Outcome refuseCommandCutShort(ShellState& state, Platform& platform) {
  platform.screen.color(state.menuColours);
  platform.screen.printAt(1, 1, kCommandCutShort);
  state.menuNoticeShown = true;
  return Outcome::kKeepScreen;
}

}  // namespace

void clearMenuNotice(ShellState& state, Screen& screen) {
  if (!state.menuNoticeShown) return;
  state.menuNoticeShown = false;
  screen.color(state.menuColours);
  screen.printAt(1, 1, blanks(static_cast<int>(kCommandCutShort.size())));
}

Outcome dispatch(ShellState& state, Platform& platform, Platform& screens,
                 const std::string& line) {
  Screen& screen = platform.screen;
  switch (functionKind(line)) {
    case FunctionKind::kOtherMenu:
      state.currentMenu = targetMenu(line);
      return Outcome::kShowMenu;
    case FunctionKind::kHandOff:
      return handOff(state, platform, {handOffCommand(line)});
    case FunctionKind::kHandOffAndBack:
      return handOff(state, platform, {handOffCommand(line), std::string(kShellCommand)});
    case FunctionKind::kAppointments:
      return runAppointmentMenu(state, screens);
    case FunctionKind::kFeatures:
      return showFeaturesSummary(state, screens);
    case FunctionKind::kInstructions:
      return viewInstructions(state, screens);
    case FunctionKind::kResidentPause:
      return residentPause(platform);
    case FunctionKind::kQuit:
      return Outcome::kQuit;
    case FunctionKind::kCommandProcessor:
      screen.clearIn(kPlainColours);
      screen.printLine(kCommandProcessorMessage);
      platform.commands.interactive();
      return Outcome::kShowMenu;
    case FunctionKind::kCommand: {
      if (commandCutShort(line)) return refuseCommandCutShort(state, platform);
      screen.clearIn(kPlainColours);
      platform.commands.run(commandLine(line));
      if (runsEditor(line)) return Outcome::kRestart;
      return Outcome::kShowMenu;
    }
  }
  return Outcome::kShowMenu;
}

}  // namespace orbloft
