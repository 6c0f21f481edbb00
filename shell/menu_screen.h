// The menu screen: the current menu's texts at the menu origin under the clock line, and
// the selection of an entry by its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// The last screen row a menu text is drawn on; rows 22 to 25 stay free for messages.
inline constexpr int kLastMenuRow = 21;

// Draws the menu text of entry line `row` (0-based) of a menu at the menu origin, cut at
// column 79; a line without menu text, or one whose row would lie above kFirstMenuRow or
// below kLastMenuRow, is not drawn. Start-up draws the main menu with it while the file is
// read.
void drawMenuLine(const ShellState& state, Screen& screen, int row, std::string_view line);

// Draws the current menu on a screen the caller has just cleared in the menu colours.
void showCurrentMenu(ShellState& state, Platform& platform);

// Sets the menu colours (border in the menu background), clears the screen and shows the
// current menu: every return to the menu ends here.
void returnToMenu(ShellState& state, Platform& platform);

// The selection key of a key pressed at the menu: a function key F1 ... F10 is "F1" ...
// "F9", "F0"; any other key is its one or two characters.
std::string selectionKey(Key key);

// The row of the first entry line of the current menu that the selection key picks: its
// first characters equal the key exactly and, for a one-character key, column 2 is a blank.
std::optional<int> selectEntry(const ShellState& state, std::string_view selection);

}  // namespace orbloft
