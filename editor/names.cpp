#include "editor/names.h"

#include "common/dos_name.h"
#include "common/menu_file.h"
#include "editor/editor_state.h"

namespace orbloft {

namespace {

// Positions 1 ... length of the entry, blank-filled, with the first "." and everything
// after it blanked.
std::string nameBeforeDot(std::string_view entry, size_t length) {
  std::string name = columns(entry, 1, static_cast<int>(length));
  if (size_t dot = name.find('.'); dot != std::string::npos) {
    name.replace(dot, length - dot, length - dot, ' ');
  }
  return name;
}

}  // namespace

std::string menuNameOf(std::string_view entry) {
  std::string name = nameBeforeDot(entry, kMenuNameLength);
  // The MAIN menu's file is K_MAIN.DAT whatever the case of the name, so every form of the
  // name opens it with its settings line and saves it with the settings line again.
  if (sameFileName(name, kMainMenuName)) name = kMainMenuName;
  return name;
}

std::string batchNameOf(std::string_view entry) {
  return nameBeforeDot(entry, kBatchNameLength);
}

}  // namespace orbloft
