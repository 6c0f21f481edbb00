/*
 * Checks what one key does to a half-typed entry and which command a key gives in each mode, with
 * no screen or running editor. The cases are tables: each row's key name becomes a Key through
 * keyNamed, goes to applyEntryKey or commandOf, and the result is compared. applyEntryKey edits
 * the string it is given in place and returns an EntryStep, so step and text are checked together.
 * commandOf returns an empty optional where a key gives no command.
 */
#include "editor/entry_line.h"

#include <gtest/gtest.h>

#include "editor/key_table.h"
#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::keyNamed;

// The length limit comes from the prompt line: "NEW ENTRY FOR BLINKING FIELD: " takes 30 columns,
// so a 49th character lands in column 79 and a 50th is ignored. Enter on an empty entry is ignored
// too, not entered.
TEST(EntryLine, KeysChangeTheEntryByItsRules) {
  struct Case {
    std::string before;
    std::string key;
    EntryStep step;
    std::string after;
  } const cases[] = {
      {"", "Enter", EntryStep::kIgnored, ""},
      {"A", "Enter", EntryStep::kEntered, "A"},
      {"", "Backspace", EntryStep::kIgnored, ""},
      {"AB", "Backspace", EntryStep::kChanged, "A"},
      {"A", "Backspace", EntryStep::kChanged, ""},
      {"A", "Tab", EntryStep::kIgnored, "A"},
      {"A", "Ctrl-K", EntryStep::kIgnored, "A"},
      {"A", "Esc", EntryStep::kIgnored, "A"},
      {"A", "F11", EntryStep::kIgnored, "A"},
      {"A", "Home", EntryStep::kIgnored, "A"},
      {"A", "Ctrl-Z", EntryStep::kIgnored, "A"},   // would end the file it went into
      {"A", "Ctrl-\\", EntryStep::kIgnored, "A"},  // the shell's quit key
      {"A", "Ctrl-B", EntryStep::kChanged, "A\x02"},
      {"A", " ", EntryStep::kChanged, "A "},
      {std::string(48, 'x'), "y", EntryStep::kChanged, std::string(48, 'x') + "y"},
      {std::string(49, 'x'), "y", EntryStep::kIgnored, std::string(49, 'x')},  // column 79
  };
  for (const auto& c : cases) {
    // A copy, because applyEntryKey changes its argument and the cases are const.
    std::string entry = c.before;
    EXPECT_EQ(applyEntryKey(entry, keyNamed(c.key)), c.step) << c.before << " + " << c.key;
    EXPECT_EQ(entry, c.after) << c.before << " + " << c.key;
  }
  // Keys given by code. 0xE9 is negative where char is signed, so a test for low control codes
  // made on a plain char would wrongly drop it.
  std::string entry = "A";
  EXPECT_EQ(applyEntryKey(entry, Key::character(10)), EntryStep::kIgnored);    // line feed
  EXPECT_EQ(applyEntryKey(entry, Key::character(0xE9)), EntryStep::kChanged);  // 8-bit
}

// Ctrl-B, taken into an ordinary entry, is refused here. kRefused is kept apart from kIgnored:
// Tab, Esc and Ctrl-Z are still merely ignored in a name.
TEST(EntryLine, ANameRefusesControlCharacters) {
  struct Case {
    std::string key;
    EntryStep step;
    std::string after;
  } const cases[] = {
      {"Ctrl-C", EntryStep::kRefused, "A"},   {"Ctrl-B", EntryStep::kRefused, "A"},
      {"Ctrl-A", EntryStep::kRefused, "A"},   {"Enter", EntryStep::kEntered, "A"},
      {"Backspace", EntryStep::kChanged, ""}, {"Esc", EntryStep::kIgnored, "A"},
      {"Tab", EntryStep::kIgnored, "A"},      {"Ctrl-Z", EntryStep::kIgnored, "A"},
      {"Ctrl-\\", EntryStep::kIgnored, "A"},  {"b", EntryStep::kChanged, "Ab"},
      {"F11", EntryStep::kIgnored, "A"},
  };
  for (const auto& c : cases) {
    std::string entry = "A";
    EXPECT_EQ(applyEntryKey(entry, keyNamed(c.key), EntryKind::kName), c.step) << c.key;
    EXPECT_EQ(entry, c.after) << c.key;
  }
  // The refusal stops at control codes; an 8-bit character may stand in a name.
  std::string entry = "A";
  EXPECT_EQ(applyEntryKey(entry, Key::character(0xE9), EntryKind::kName), EntryStep::kChanged);
}

// Shift, Alt and Ctrl leave a function key's command as it is, while Alt-F, a letter, gives none.
// The row and arrow commands exist in text mode alone.
TEST(KeyTable, CommandsByModeAndKey) {
  using C = std::optional<Command>;
  struct Case {
    std::string key;
    C names;  // in menu-name and batch-name mode
    C text;   // in text mode
  } const cases[] = {
      {"F1", Command::kHelp, Command::kHelp},
      {"Shift-F1", Command::kHelp, Command::kHelp},
      {"Alt-F2", Command::kMenu, Command::kMenu},
      {"Ctrl-F3", Command::kLocation, Command::kLocation},
      {"F4", Command::kColours, Command::kColours},
      {"F5", std::nullopt, std::nullopt},
      {"F6", Command::kBatchFile, Command::kBatchFile},
      {"F7", Command::kText, Command::kText},
      {"F8", std::nullopt, Command::kInsertRow},
      {"F9", std::nullopt, Command::kDeleteRow},
      {"F10", Command::kExit, Command::kExit},
      {"Ctrl-\\", Command::kExit, Command::kExit},
      {"Up", std::nullopt, Command::kUp},
      {"Down", std::nullopt, Command::kDown},
      {"Left", std::nullopt, Command::kLeft},
      {"Right", std::nullopt, Command::kRight},
      {"PgUp", std::nullopt, Command::kFirstRow},
      {"PgDn", std::nullopt, Command::kLastRow},
      {"Home", std::nullopt, std::nullopt},
      {"F11", std::nullopt, std::nullopt},
      {"Alt-F", std::nullopt, std::nullopt},
      {"A", std::nullopt, std::nullopt},
      {"Enter", std::nullopt, std::nullopt},
  };
  // The last argument stays false here, so F1 gives kHelp in all three modes.
  for (const auto& c : cases) {
    Key key = keyNamed(c.key);
    EXPECT_EQ(commandOf(key, Mode::kMenuName, false), c.names) << c.key;
    EXPECT_EQ(commandOf(key, Mode::kBatchName, false), c.names) << c.key;
    EXPECT_EQ(commandOf(key, Mode::kText, false), c.text) << c.key;
  }
  EXPECT_EQ(commandOf(keyNamed("F1"), Mode::kText, true), std::nullopt);  // help missing
}

}  // namespace
}  // namespace orbloft
