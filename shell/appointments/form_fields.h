// The fields of the appointment forms, filled one after the other with no way back: number
// fields of one or two digits, the fixed-length year and weekday, the half-day mark, the
// audible flag and the note. Every wait keeps the clock line running. Each field puts what
// it took into its last argument and returns nothing, or returns how the form was left at
// it: Alt-M back to the appointment menu without a record (kBack), Esc to the shell's menu
// (kShowMenu), Ctrl-\ out of the program (kQuit).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// How a form was left at one of its fields; nothing when the field took its value.
using FieldLeft = std::optional<Outcome>;

// The row of a form's number fields; the note lies two rows below it.
inline constexpr int kFieldRow = 12;

// What a number field shows for an accepted value: 0 as "00"; one typed digit with a
// leading blank when the field's maximum is 24 or less (month, hour), else with a leading
// zero (day, minute); two typed digits as typed.
std::string shownNumber(int value, int digitsTyped, int maximum);

// The two-digit text with a leading zero of a value 0-99.
std::string twoDigits(int value);

// Whether four characters are a year from 1987 to 9999.
bool validYear(std::string_view text);

// Takes a number of one digit and Enter, or two digits, at the column of the field row;
// Backspace after the first digit takes it back. A value out of minimum ... maximum shows
// "__" and the field starts over, and row 24 says until the next key what the field takes:
// its name and range ("Month 1-12").
FieldLeft takeNumber(ShellState& state, Platform& platform, int column, int minimum, int maximum,
                     std::string_view name, int& value);

// Takes a fixed-length text of `width` characters through the text field, one character
// at a time; when full, a text that `valid` refuses shows underscores and the field starts
// over, and row 24 says until the next key what the field takes (`takes`).
FieldLeft takeFixedText(ShellState& state, Platform& platform, int column, int width,
                        bool (*valid)(std::string_view), std::string_view takes, std::string& text);

// The half-day mark "AM" or "PM" of an hour 0-23: hours 12-23 are PM and 0 is AM without a
// key; for 1-11 a key decides (Enter or A for AM, P for PM). Shown at the column.
FieldLeft takeHalfDay(ShellState& state, Platform& platform, int column, int hour,
                      std::string& mark);

// The audible flag: Enter or Y give "Yes", N gives "No ". Shown at the column.
FieldLeft takeAudible(ShellState& state, Platform& platform, int column, std::string& flag);

// The note, typed two rows below the field row, and the entry stamp of the Enter that
// finished it.
struct Note {
  std::string text;
  std::string entryStamp;
};
FieldLeft takeNote(ShellState& state, Platform& platform, int column, int width, Note& note);

}  // namespace orbloft
