// What the appointment tests share: records as the forms write them, a shell state holding
// them, and runs of the appointment reminder.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/appointments/appointment_menu.h"
#include "shell/appointments/store_updates.h"
#include "shell/shell_state.h"
#include "tests/harness/test_rig.h"
#include "tests/reminder/record_fixture.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft::test {

// A shell state as start-up leaves it, holding these appointments, read from K_APT.DAT
// (written with them unless there are none).
inline ShellState stateWith(const TestRig& rig, const std::vector<std::string>& records = {}) {
  ShellState state = shellStateFor(rig);
  if (!records.empty()) rig.writeBytes("K_APT.DAT", fileOf(records));
  loadAppointments(state, rig.files);
  return state;
}

// Adds a script of keys: each item is a key by its name ("Enter", "Alt-M", "a"), or else
// text typed a character at a time ("Dentist", "17").
inline void script(ScriptedTerminal& terminal, const std::vector<std::string>& items) {
  for (const auto& item : items) {
    try {
      terminal.press(keyNamed(item));
    } catch (const std::invalid_argument&) {
      terminal.type(item);
    }
  }
}

// Runs the appointment reminder until it ends or the script is spent.
inline Ended runAppointments(TestRig& rig, ShellState& state) {
  return runScreen(rig, [&](Platform& platform) { return runAppointmentMenu(state, platform); });
}

}  // namespace orbloft::test
