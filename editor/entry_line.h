// The entry on the prompt line, row 23 from column 31: every mode collects what the user
// types there the same way, until Enter or a key of the mode's commands.
#pragma once

#include <optional>
#include <string>

#include "common/keys.h"
#include "common/platform.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/key_table.h"

namespace orbloft {

// The longest entry: its text then reaches column 79 of the prompt line.
inline constexpr int kLongestEntry = Screen::kCols - kEntryColumn;

// What a key did to the entry.
enum class EntryStep {
  kIgnored,  // nothing changed
  kChanged,  // a character was added or taken back
  kEntered,  // Enter with something typed: the entry is made
  kRefused,  // a character a name cannot hold: nothing changed, and the speaker beeps
  // A ninth character of a plain command, which the shell would not run: nothing changed,
  // the speaker beeps and the reason row says why.
  kCommandFull,
};

// Why a plain command takes no ninth character, on the reason row.
inline constexpr std::string_view kCommandFullReason =
    "A command holds 8 characters; a longer one goes in a batch file";

// What the entry is for: a menu or batch name, which becomes part of a file name, the
// function field of an entry (section 2), or the text of another field.
enum class EntryKind { kName, kFunction, kText };

// The rules of the entry for one key: Enter makes an entry that holds something;
// Backspace takes back the last character; Tab, Ctrl-K, Esc and extended keys are ignored,
// and so are line feed and Ctrl-Z, which would break a line of the files the entry goes
// into; any other character is added until the text reaches column 79. A name refuses the
// other control characters (Ctrl-C and the like), which no file name should hold. A
// function field that holds a plain command (one not begun with & ! % @) takes 8
// characters, all the shell runs of it; the others take the field's 9.
EntryStep applyEntryKey(std::string& entry, Key key, EntryKind kind = EntryKind::kText);

// Takes keys on the prompt line from an empty entry on, the main screen painted before
// each. Returns nothing when an entry was made (it is in state.entry), or the command of
// the mode's key that was pressed (Ctrl-\ is F10's), with what had been typed so far in
// state.entry.
std::optional<Command> takeEntry(EditorState& state, Platform& platform);

}  // namespace orbloft
