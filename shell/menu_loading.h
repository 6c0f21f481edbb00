// Loading the menus at start-up: K_MAIN.DAT and every menu it leads to, breadth first,
// with each "&" reference resolved to the number of its menu.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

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

// The menus as read: the settings line of K_MAIN.DAT, the menu names in the order they were
// met (MAIN first), and the menu table, kMenuEntryLines lines a menu, with each "&" reference
// holding the number of its menu.
struct LoadedMenus {
  std::string settingsLine;
  std::vector<std::string> names;
  std::vector<std::string> table;
};

// Reads K_MAIN.DAT and every menu it leads to, breadth first; the first menu that cannot be
// read, or would be one too many, stops the loading.
std::variant<LoadedMenus, LoadFailure> loadMenus(const Files& files);

// Takes the loaded menus into the shell's state, with the settings of K_MAIN.DAT.
void takeMenus(ShellState& state, LoadedMenus menus);

// The start-up failure screen: colours 7 on 0, the two lines that say what to do.
void showLoadFailure(const LoadFailure& failure, Platform& platform);

}  // namespace orbloft
