/*
 * Reads the menu files into one table and, when that fails, prints why. loadMenus starts from MAIN
 * and uses its list of names as a work queue: resolveReference appends each new "&" target while
 * the loop is still walking the list. A name's index in the list is thus the menu's number and
 * picks its block of the table. Loading fills a LoadedMenus of its own, so a failed load leaves
 * the shell's state as it was until takeMenus is given a complete result.
 */
#include "shell/menu_loading.h"

#include <algorithm>
#include <utility>

#include "common/menu_file.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kMainMenuName = "MAIN";

inline constexpr std::string_view kMissingMainFirst = "MENU \"MAIN\" MUST EXIST AT A MINIMUM.";
inline constexpr std::string_view kMissingMainSecond = "RUN \"K_EDIT\" TO CREATE THIS MENU...";
inline constexpr std::string_view kMissingMenuFirst =
    " DOES NOT EXIST AS CALLED FOR IN COLUMN 2 OF AN EXISTING MENU.";
inline constexpr std::string_view kMissingMenuSecond =
    "RUN \"K_EDIT\" TO EDIT THE MENUS SO THAT ALL \"&MENU\"s EXIST...";
inline constexpr std::string_view kTooManyMenusFirst =
    " WOULD BE MENU 22; NO MORE THAN 21 MENUS CAN BE CALLED FOR.";
inline constexpr std::string_view kTooManyMenusSecond =
    "RUN \"K_EDIT\" TO EDIT THE MENUS SO THAT FEWER \"&MENU\"s ARE CALLED FOR...";

// The menu's name as the failure screens print it: up to the first blank of its six
// characters.
std::string shownName(const std::string& name) {
  // A name that fills its six characters has no blank: find gives npos and substr keeps it whole.
  return name.substr(0, name.find(' '));
}

// Resolves the "&" reference of an entry line to a menu number, adding the name to the
// menu names when it is new, and writes the number into columns 6-11.
std::optional<LoadFailure> resolveReference(std::vector<std::string>& names, std::string& line) {
  std::string target = menuReference(line);
  int number = -1;
  for (size_t m = 0; m < names.size(); ++m) {
    const std::string& name = names[m];
    // Only as many characters as the stored name has are compared: MAIN is stored with four, so a
    // blank-padded "MAIN  " still finds menu 0. A menu that refers back to an earlier one gets
    // that number instead of being queued twice, so circular references end.
    if (target.compare(0, name.size(), name) == 0) {
      number = static_cast<int>(m);
      break;
    }
  }
  if (number < 0) {
    // A known name still resolves when the list is full; only a new one fails, with the line left
    // unchanged.
    if (static_cast<int>(names.size()) >= kMaxMenus) {
      return LoadFailure{LoadFailure::kTooManyMenus, target};
    }
    number = static_cast<int>(names.size());
    names.push_back(target);
  }
  line = withMenuNumber(std::move(line), number);
  return std::nullopt;
}

}  // namespace

void applySettingsLine(ShellState& state, std::string_view line) {
  const std::string_view fresh = kNewMainSettingsLine;
  auto value = [&](Setting setting) {
    // Chosen setting by setting: a short line keeps the values it reaches and takes just the
    // others from the new-file line.
    return settingValue(settingPresent(line, setting) ? line : fresh, setting);
  };
  state.originRow = value(Setting::kOriginRow);
  state.originColumn = value(Setting::kOriginColumn);
  state.menuColours = {value(Setting::kMenuForeground), value(Setting::kMenuBackground)};
  state.appointmentColours = {value(Setting::kAppointmentForeground),
                              value(Setting::kAppointmentBackground)};
}

std::variant<LoadedMenus, LoadFailure> loadMenus(const Files& files) {
  LoadedMenus menus;
  menus.names = {std::string(kMainMenuName)};
  menus.table.resize(static_cast<size_t>(kMaxMenus * kMenuEntryLines));
  // names.size() is read again on each pass, because resolving the entries below can lengthen the
  // list.
  for (size_t m = 0; m < static_cast<size_t>(kMaxMenus) && m < menus.names.size(); ++m) {
    const bool isMain = m == 0;
    auto file = readMenuFile(files, menus.names[m], isMain);
    if (!file) {
      return LoadFailure{isMain ? LoadFailure::kMissingMain : LoadFailure::kMissingMenu,
                         menus.names[m]};
    }
    if (isMain) menus.settingsLine = file->settings.value_or("");
    for (size_t r = 0; r < file->entries.size(); ++r) {
      std::string line = std::move(file->entries[r]);
      if (functionKind(line) == FunctionKind::kOtherMenu) {
        if (auto failure = resolveReference(menus.names, line)) return *failure;
      }
      // Row r of menu 2 lands at 2 * kMenuEntryLines + r; rows that a file does not fill stay
      // empty strings.
      menus.table[m * static_cast<size_t>(kMenuEntryLines) + r] = std::move(line);
    }
  }
  return menus;
}

void takeMenus(ShellState& state, LoadedMenus menus) {
  applySettingsLine(state, menus.settingsLine);
  state.menuNames = std::move(menus.names);
  state.menuTable = std::move(menus.table);
}

void showLoadFailure(const LoadFailure& failure, Platform& platform) {
  Screen& screen = platform.screen;
  screen.clearIn(kPlainColours);
  screen.printLine();
  switch (failure.kind) {
    case LoadFailure::kMissingMain:
      screen.printLine(kMissingMainFirst);
      screen.printLine(kMissingMainSecond);
      break;
    case LoadFailure::kMissingMenu:
      screen.printLine("MENU \"" + shownName(failure.name) + "\"" + std::string(kMissingMenuFirst));
      screen.printLine(kMissingMenuSecond);
      break;
    case LoadFailure::kTooManyMenus:
      screen.printLine("MENU \"" + shownName(failure.name) + "\"" +
                       std::string(kTooManyMenusFirst));
      screen.printLine(kTooManyMenusSecond);
      break;
  }
}

}  // namespace orbloft
