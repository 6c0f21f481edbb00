// What the appointment tests share: records as the forms write them, a shell state holding
// them, and runs of the appointment reminder.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/appointments/appointment_menu.h"
#include "shell/shell_state.h"
#include "tests/harness/file_lines.h"
#include "tests/harness/test_rig.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft::test {

// "AM" or "PM" for a time "HH:MM", as the forms decide it.
inline std::string halfDayOf(std::string_view time) {
  return time.substr(0, 2) >= "12" ? "PM" : "AM";
}

// A one-time record: date "YYYY/MM/DD", time "HH:MM".
inline std::string oneTime(std::string_view date, std::string_view time,
                           std::string_view note = "Dentist", std::string_view audible = "Yes") {
  return std::string(date) + "  " + std::string(time) + " " + halfDayOf(time) + "  " +
         std::string(audible) + "  " + std::string(note);
}

// A periodic record: last-alert stamp, the 12 columns of kind text, time "HH:MM".
inline std::string periodic(std::string_view stamp, std::string_view kindText,
                            std::string_view time, std::string_view note = "Take pills",
                            std::string_view audible = "Yes") {
  std::string kind(kindText);
  kind.resize(12, ' ');
  return std::string(stamp) + " " + kind + std::string(time) + " " + halfDayOf(time) + "  " +
         std::string(audible) + "  " + std::string(note);
}
inline std::string daily(std::string_view stamp, std::string_view time,
                         std::string_view note = "Take pills", std::string_view audible = "Yes") {
  return periodic(stamp, "DAILY APPT", time, note, audible);
}
inline std::string weekly(std::string_view stamp, std::string_view weekday, std::string_view time,
                          std::string_view note = "Staff meeting") {
  return periodic(stamp, "WEEKLY " + std::string(weekday), time, note);
}
inline std::string monthly(std::string_view stamp, std::string_view day, std::string_view time,
                           std::string_view note = "Rent") {
  return periodic(stamp, "MONTHLY " + std::string(day), time, note);
}
inline std::string yearly(std::string_view stamp, std::string_view monthDay, std::string_view time,
                          std::string_view note = "Birthday") {
  return periodic(stamp, "YRLY " + std::string(monthDay), time, note);
}

// The bytes of K_APT.DAT holding these records.
inline std::string fileOf(const std::vector<std::string>& records) {
  return crlf(records);
}

// A shell state as start-up leaves it, holding these appointments.
inline ShellState stateWith(const TestRig& rig, std::vector<std::string> records = {}) {
  ShellState state = shellStateFor(rig);
  state.appointments = std::move(records);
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
  return runScreen(rig, [&](Platform& platform) { runAppointmentMenu(state, platform); });
}

}  // namespace orbloft::test
