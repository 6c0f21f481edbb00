// What the tests of the shell's screens share: a shell state on a set clock, documents of
// numbered lines, a main menu that leads to the built-in screens, and runs that end at the
// menu, at Esc, or when the script of keys is spent.
#pragma once

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "reminder/calendar.h"
#include "shell/outcome.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "tests/harness/test_rig.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft::test {

// A shell state as start-up leaves it: today's date from the rig's clock, appointment
// colours cyan on red, menu colours green on black.
inline ShellState shellStateFor(const TestRig& rig) {
  ShellState state;
  state.today = rig.clock.date();
  state.previousDate = state.today;
  state.dayNumber = dayNumberOfDate(state.today);
  state.weekday = weekdayOf(state.dayNumber);
  state.appointmentColours = {kCyan, kRed};
  state.menuColours = {kGreen, kBlack};
  return state;
}

// "line 1" ... "line n".
inline std::vector<std::string> numberedLines(int n, std::string_view prefix = "line ") {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back(std::string(prefix) + std::to_string(i));
  return lines;
}

// How a run of a screen ended.
enum class Ended {
  kReturned,      // the screen returned to the menu: its own way back, or Esc (kShowMenu)
  kBack,          // the screen returned to the one that opened it (kBack)
  kScriptSpent,   // the screen was still waiting
  kEndRequested,  // the program was asked to end (EndRequested)
  kQuit,          // the quit key ended the shell (kQuit)
  kOther,         // another outcome
};

// Runs a screen (a callable that returns its Outcome) until it returns or the script is
// spent.
template <typename Run>
Ended runScreen(TestRig& rig, Run&& run) {
  try {
    switch (run(rig.platform)) {
      case Outcome::kShowMenu:
        return Ended::kReturned;
      case Outcome::kBack:
        return Ended::kBack;
      case Outcome::kQuit:
        return Ended::kQuit;
      default:
        return Ended::kOther;
    }
  } catch (const ScriptSpent&) {
    return Ended::kScriptSpent;
  } catch (const EndRequested&) {
    return Ended::kEndRequested;
  }
}

// K_MAIN.DAT with F1 leading to the instructions, F3 to the features summary and "X" to
// a command, the menu text at row 5, column 24.
inline void writeDocumentsMenu(const TestRig& rig) {
  writeMenuFile(rig.files, "MAIN", std::string(kNewMainSettingsLine),
                {{"F1", "@INST    ", "Instructions                       "},
                 {"F3", "@FEAT    ", "Features                           "},
                 {"X ", "true     ", "A command                          "}});
}

}  // namespace orbloft::test
