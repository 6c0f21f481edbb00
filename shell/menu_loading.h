// Loading the menus at start-up: K_MAIN.DAT and every menu it leads to, breadth first,
// with each "&" reference resolved to the number of its menu.
#pragma once

#include <optional>
#include <string>

#include "common/platform.h"
#include "shell/shell_state.h"

namespace orbloft {

// Shown at row 1 while the shell starts, and again once the main menu's colours are set.
inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT v2.3...";

// Why loading stopped.
struct LoadFailure {
  enum Kind {
    kMissingMain,   // K_MAIN.DAT cannot be opened
    kMissingMenu,   // a menu named in an entry cannot be opened
    kTooManyMenus,  // an entry names a 22nd menu
  };
  Kind kind;
  std::string name;  // the menu's six characters as the entry names it
};

// Takes the menu origin and the menu and appointment colours from the settings line; a
// value whose columns the line does not reach is that of a new K_MAIN.DAT.
void applySettingsLine(ShellState& state, std::string_view settingsLine);

// Loads the menus into the menu table, drawing the main menu while it is read and reading
// the features summary once the main menu's colours are known.
std::optional<LoadFailure> loadMenus(ShellState& state, Platform& platform);

// The start-up failure screen: colours 7 on 0, the two lines that say what to do.
void showLoadFailure(const LoadFailure& failure, Platform& platform);

}  // namespace orbloft
