// The names the user types for menus and batch files, as the editor forms them.
#pragma once

#include <string>
#include <string_view>

namespace orbloft {

// The six-character menu name an entry names: a "." and what follows it are not part of
// the name (SUB1.DAT is SUB1), longer names are cut, and MAIN in any case is the MAIN menu.
std::string menuNameOf(std::string_view entry);

// The eight-character batch name an entry names: a "." and what follows it are not part of
// the name (SS.BAT is SS), longer names are cut; the case stays as typed.
std::string batchNameOf(std::string_view entry);

}  // namespace orbloft
