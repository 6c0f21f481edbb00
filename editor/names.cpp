#include "editor/names.h"

#include "common/dos_name.h"
#include "common/menu_file.h"
#include "common/utf8.h"
#include "editor/editor_state.h"

namespace orbloft {

namespace {

// Positions 1 ... length of the entry, blank-filled, with the first "." and everything
// after it blanked.
std::string nameBeforeDot(std::string_view entry, size_t length) {
  std::string name = columns(entry, 1, static_cast<int>(length));
  if (size_t dot = name.find('.'); dot != std::string::npos) {
    name = toCharacters(std::string_view(name).substr(0, dot), length);
  }
  return name;
}

// The name without blanks before its dot, and without blanks around it.
std::string withoutBlanks(std::string_view name) {
  std::string shown(name);
  if (size_t dot = shown.rfind('.'); dot != std::string::npos) {
    size_t stemEnd = dot;
    while (stemEnd > 0 && shown[stemEnd - 1] == ' ') --stemEnd;
    shown.erase(stemEnd, dot - stemEnd);
  }
  size_t first = shown.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string fileNameShown(const Files& files, std::string_view fileName) {
  if (auto found = files.find(fileName)) return found->filename().string();
  return withoutBlanks(fileName);
}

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
