// The names the user types for menus and batch files, as the editor forms them.
#pragma once

#include <string>
#include <string_view>

#include "common/files.h"

namespace orbloft {

// The six-character menu name an entry names: a "." and what follows it are not part of
// the name (SUB1.DAT is SUB1), longer names are cut, and MAIN in any case is the MAIN menu.
std::string menuNameOf(std::string_view entry);

// The eight-character batch name an entry names: a "." and what follows it are not part of
// the name (SS.BAT is SS), longer names are cut; the case stays as typed.
std::string batchNameOf(std::string_view entry);

// A file name as every message of the editor gives it: the existing file's own name (found
// in any case), else the name without the blanks before its dot ("K_x/y   .DAT" is
// "K_x/y.DAT"), also where the file system would not take it.
std::string fileNameShown(const Files& files, std::string_view fileName);

}  // namespace orbloft
