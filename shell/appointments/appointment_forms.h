// The six entry forms of the appointment reminder: one-time this year (A) and another year
// (B), daily (D), weekly (W), monthly (M) and yearly (Y). Each is a framed box with its field
// names, their ranges, the fields and the note; a finished form adds its record.
#pragma once

#include <string>

#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// What a form has collected: numbers as two digits with a leading zero ("00" where the
// form has no such field), the weekday in capitals, "AM" or "PM", "Yes" or "No ", the note
// and the entry stamp of the note's last key.
struct FormValues {
  std::string year = "0000";
  std::string month = "00";
  std::string day = "00";
  std::string hour = "00";
  std::string minute = "00";
  std::string weekday;
  std::string halfDay;
  std::string audible;
  std::string note;
  std::string entryStamp;
};

// The record that a form of that letter builds from its values.
std::string buildRecord(char form, const FormValues& values);

// Whether the letter (in capitals) names a form.
bool isFormLetter(char letter);

// Runs the form of that letter on the blanked menu area: draws it, takes its fields and
// adds the record; Alt-M leaves it without one. Either way its box area is blanked after.
// Esc leaves the appointment reminder (BackToMenu).
void runForm(ShellState& state, Platform& platform, char form);

}  // namespace orbloft
