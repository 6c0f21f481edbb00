// The shell's text field: a line typed over a row of underscores, with a blinking block
// where the next character goes. The appointment forms take their notes and their short
// fixed fields with it.
#pragma once

#include <optional>
#include <string>

#include "common/keys.h"
#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

// The blinking block where the next key goes, and a full field's blinking last character:
// blinking white on white.
inline constexpr ColourPair kFieldCursorColours{blinking(kWhite), kWhite};

// One field and what has been typed into it. The caller sets the place, the width and the
// mode, draws the empty field (underscores, the blinking block in its first column), then
// calls startTextField and, as often as it likes, continueTextField.
struct TextField {
  int formRow = 1;  // the form's row of numeric fields; the field itself is two rows below
  int column = 1;
  int width = 1;
  // Return after every change and leave the echo to the caller.
  bool perCharacter = false;

  // The held text: its first `used` characters are in use, and after a Backspace it may go
  // on with blanks, which stay part of the result until something is typed over them.
  std::string text;
  int used = 0;
  // The key that ended the last call: Enter (finished), a way out (Alt-M, Esc, Ctrl-\), or
  // in per-character mode the key that made the change.
  std::optional<Key> lastKey;
  // YYYYMMDDHHMM of the last key taken other than Esc and Alt-M; a new periodic appointment
  // takes it as its last-alert stamp.
  std::string entryStamp;
  // The form of the file the text goes to: a character it cannot hold is refused.
  Encoding::Form heldIn = Encoding::kUtf8;
  // The last key was a character that the file cannot hold: the call returned on it, and
  // the caller says why.
  bool refused = false;

  int screenRow() const { return formRow + 2; }
  bool finished() const { return lastKey == keys::kEnter; }
  // How the form was left at the field: Alt-M back to the appointment menu (kBack), Esc to
  // the shell's menu, Ctrl-\ out of the program; nothing while the field goes on.
  std::optional<Outcome> left() const {
    if (!lastKey) return std::nullopt;
    if (*lastKey == keys::kAltM) return Outcome::kBack;
    return wayOut(*lastKey);
  }
};

// What a key did to the field.
enum class FieldChange {
  kIgnored,   // nothing: the field waits on
  kChanged,   // a character was added, replaced or taken back
  kFinished,  // Enter with something typed
  kRefused,   // a character that the file the text goes to cannot hold
};

// The field's rules for one key other than Esc and Alt-M: Enter finishes a field that holds
// something; Backspace blanks the last character in use; Tab, Ctrl-K, other extended keys
// and the two characters that would break a line of a text file (line feed, Ctrl-Z) are
// ignored; a character that the field's file cannot hold is refused; any other character
// is added, or replaces the last one of a full field. The width counts cells, so that a
// wide character takes two.
FieldChange applyFieldKey(TextField& field, Key key);

// Draws the blinking block at a place of a field; the screen's colours stay as they were.
void drawFieldCursor(Screen& screen, int row, int column);

// Draws the field in its state: the characters in use in the appointment colours, then the
// blinking block where the next character goes and the underscore after it; a full field
// shows its last character blinking instead.
void drawTextField(const TextField& field, Screen& screen, ColourPair appointmentColours);

// Empties the field and its last key, then continues it.
void startTextField(TextField& field, ShellState& state, Platform& platform);

// Takes keys, the clock line running, until the field is finished (Enter), it is left
// (Alt-M, Esc, Ctrl-\: left() says how), or in per-character mode something changed.
void continueTextField(TextField& field, ShellState& state, Platform& platform);

}  // namespace orbloft
