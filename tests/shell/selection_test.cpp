#include <gtest/gtest.h>

#include "shell/menu_screen.h"
#include "tests/harness/scripted_terminal.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::keyNamed;
using test::menuLine;

TEST(Selection, FunctionKeysAreNamedAndOtherKeysAreTheirCharacters) {
  EXPECT_EQ(selectionKey(keyNamed("F1")), "F1");
  EXPECT_EQ(selectionKey(keyNamed("F9")), "F9");
  EXPECT_EQ(selectionKey(keyNamed("F10")), "F0");
  EXPECT_EQ(selectionKey(keyNamed("a")), "a");
  EXPECT_EQ(selectionKey(keyNamed("Up")), std::string("\0H", 2));
  EXPECT_EQ(selectionKey(keyNamed("Shift-F1")), std::string("\0T", 2));
}

TEST(Selection, TheFirstLineWhoseKeyFieldMatchesExactlyIsChosen) {
  ShellState state;
  state.currentMenu = 2;
  const std::vector<std::string> lines = {
      menuLine("A", "ONE", ""),       menuLine("a", "TWO", ""),
      menuLine("F", "THREE", ""),     menuLine("F1", "FOUR", ""),
      menuLine("A", "FIVE", ""),      menuLine("", "SIX", ""),
      menuLine("F0", "SEVEN", ""),    "E",  // a key with no column 2
      std::string("\r ") + "  EIGHT",
  };
  for (size_t r = 0; r < lines.size(); ++r) state.menuTable[2 * kMenuEntryLines + r] = lines[r];
  state.menuTable[2 * kMenuEntryLines + 24] = menuLine("Z", "LAST", "");
  struct Case {
    std::string key;
    std::optional<int> row;
  } const cases[] = {
      {"A", 0},  // the upper of two lines with the same key
      {"a", 1},  // case counts
      {"F", 2},  // F alone is not F1
      {"F1", 3},
      {"F0", 6},
      {".", 5},   // the keyless line, written with a dot
      {"Z", 24},  // a line that is never shown is still found
      {"B", std::nullopt},
      {"E", std::nullopt},
      {"\r", 8},  // Enter matches a key field that holds it
      {std::string("\0H", 2), std::nullopt},
      {"\x1B", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(selectEntry(state, c.key), c.row) << c.key;
}

}  // namespace
}  // namespace orbloft
