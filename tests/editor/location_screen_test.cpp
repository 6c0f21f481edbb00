// The menu location of F3: the screen in the menu colours, the moves and what is stored.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"
#include "tests/harness/settings_line.h"

namespace orbloft {
namespace {

using test::colourAt;
using test::coloured;
using test::menuLine;
using test::runEditorOn;
using test::settingsAt;
using test::TestRig;
using test::writeMain;

// The two texts begin with different words, so that a search for "First" or "Second" finds one row
// of the menu and not the other.
const std::vector<std::string> kEntries = {menuLine("A", "X", "First entry"),
                                           menuLine("B", "Y", "Second entry")};

// Runs F3 and the keys on a MAIN menu at (row, column).
void locate(TestRig& rig, int row, int column, std::initializer_list<std::string_view> keys) {
  // The origin is written into the settings line of K_MAIN.DAT, from which the editor reads it at
  // its start. Nothing runs yet: the keys are queued, and a test may add more before it calls
  // runEditorOn.
  writeMain(rig, kEntries, settingsAt(row, column));
  rig.terminal.keys({"F3"}).keys(keys);
}

TEST(LocationScreen, ShowsTheMenuAtItsOriginInTheMenuColours) {
  TestRig rig;
  locate(rig, 5, 24, {});
  runEditorOn(rig);
  EXPECT_EQ(rig.screen.border(), kBlack);
  // The row is filled to two characters, so "COL" stays in its place whether the row is 5 or 20.
  // The numbers are in columns 64 and 72, in another colour than the words between them.
  EXPECT_EQ(rig.text(1, 60, 14), "ROW 5 , COL 24");
  EXPECT_TRUE(coloured(rig, 1, 64, 2, test::kCell));
  EXPECT_TRUE(coloured(rig, 1, 72, 2, test::kCell));
  EXPECT_TRUE(coloured(rig, 1, 66, 5, {kGreen, kBlack}));
  // Column 24 means 23 blanks before the text. Of an entry only the text is drawn here, not its
  // key or function.
  EXPECT_EQ(rig.row(5), std::string(23, ' ') + "First entry");
  EXPECT_EQ(rig.row(6), std::string(23, ' ') + "Second entry");
  EXPECT_TRUE(coloured(rig, 5, 24, 11, {kGreen, kBlack}));
  EXPECT_EQ(rig.row(25), "Arrow keys locate menu text; hit \x11\xC4\xD9 to exit... _");
  // Column 49 holds the "_" at the end of the prompt.
  EXPECT_EQ(colourAt(rig, 25, 49), (ColourPair{26, kBlack}));
}

// The origin moves between rows 2 and 20 and columns 1 and 70, and an arrow at a limit does
// nothing. A stored row beyond the limit is not pulled back: from 22 Down is refused, and Up goes
// one row, to 21.
TEST(LocationScreen, TheArrowsMoveTheMenuWithinItsLimits) {
  struct Case {
    int row, column;
    std::vector<std::string_view> keys;
    int newRow, newColumn;
  } const cases[] = {
      {10, 24, {"Up"}, 9, 24},
      {5, 24, {"Down", "Right"}, 6, 25},
      {20, 24, {"Down"}, 20, 24},
      {2, 24, {"Up"}, 2, 24},
      {5, 70, {"Right"}, 5, 70},
      {5, 1, {"Left"}, 5, 1},
      {22, 24, {"Down", "Up"}, 21, 24},  // a hand-edited row outside the limits
      {5, 24, {"PgUp", "Home", "x"}, 5, 24},
  };
  for (const auto& c : cases) {
    TestRig rig;
    locate(rig, c.row, c.column, {});
    // The keys are added one at a time because locate takes an initializer list, which cannot be
    // made from a vector.
    for (auto key : c.keys) rig.terminal.keys({key});
    runEditorOn(rig);
    std::string where = std::to_string(c.row) + "," + std::to_string(c.column);
    EXPECT_EQ(rig.text(c.newRow, c.newColumn, 5), "First") << where;
    // `find` counts from 0 and the screen's columns from 1. The second entry must have moved along
    // with the first.
    EXPECT_EQ(rig.row(c.newRow + 1).find("Second"), static_cast<size_t>(c.newColumn - 1)) << where;
    if (c.newRow < 22) {
      // Nothing of the text at its old place is left.
      int count = 0;
      // A move that did not clear the old text would leave "First" on two rows and make the count
      // 2.
      for (int row = 2; row <= 23; ++row) count += rig.row(row).find("First") != std::string::npos;
      EXPECT_EQ(count, 1) << where;
    }
  }
}

TEST(LocationScreen, ColumnSeventyShowsNineCharactersAndRowTwentyTwoRows) {
  TestRig rig;
  locate(rig, 20, 70, {});
  runEditorOn(rig);
  // From column 70 nine characters are shown, which ends the text at column 78: "First entry"
  // loses its last two.
  EXPECT_EQ(rig.row(20), std::string(69, ' ') + "First ent");
  EXPECT_EQ(rig.row(21), std::string(69, ' ') + "Second en");
  EXPECT_EQ(rig.row(22), "");
  EXPECT_EQ(rig.text(1, 60, 14), "ROW 20, COL 70");
}

// Esc does not take the move back: it stores the origin just as Enter does. What counts as a
// change is the origin at the end, not the keys pressed, so going down twice and up twice leaves
// the menu unchanged.
TEST(LocationScreen, EnterAndEscKeepTheNewOrigin) {
  struct Case {
    int row, column;
    std::vector<std::string_view> keys;
    std::string settings;  // nothing when the menu is not to be marked changed
  } const cases[] = {
      {10, 24, {"Up", "Enter"}, settingsAt(9, 24)},
      {10, 24, {"Up", "Esc"}, settingsAt(9, 24)},
      {5, 10, {"Left", "Enter"}, settingsAt(5, 9)},
      {12, 24, {"Down", "Down", "Up", "Up", "Enter"}, ""},  // moved and back
      {5, 24, {"Esc"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.row) + "," + std::to_string(c.column) +
                 ", ending with " + std::string(c.keys.back()));
    TestRig rig;
    locate(rig, c.row, c.column, {});
    for (auto key : c.keys) rig.terminal.keys({key});
    // The "y" answers the question about saving. Where the origin has not changed, F10 ends the
    // editor without asking and the "y" is not read.
    rig.terminal.keys({"F10", "y"});
    EXPECT_EQ(runEditorOn(rig), 0);
    std::string expected = c.settings.empty() ? settingsAt(c.row, c.column) : c.settings;
    std::vector<std::string> lines{expected};
    lines.insert(lines.end(), kEntries.begin(), kEntries.end());
    // Saved only when the menu origin moved: else the file stays as it was written.
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"),
              c.settings.empty() ? test::crlf(lines) : test::savedMain(kEntries, expected))
        << c.row << "," << c.column;
  }
  // From column 24 to column 9: the value read back is 9.
  TestRig nine;
  locate(nine, 5, 24, {});
  // Fifteen steps from column 24 lead to column 9, a number one digit shorter than the one it
  // replaces.
  for (int n = 0; n < 15; ++n) nine.terminal.keys({"Left"});
  nine.terminal.keys({"Enter", "F10", "y"});
  runEditorOn(nine);
  std::string first = nine.readBytes("K_MAIN.DAT").substr(0, 60);
  // Blanks must follow the 9, as a digit left over from the 24 would make it another number.
  EXPECT_EQ(first.substr(26, 4), " 9  ");
  EXPECT_EQ(settingValue(first, Setting::kOriginColumn), 9);
}

TEST(LocationScreen, CtrlBackslashKeepsTheNewOriginThenAsksAsF10Does) {
  TestRig asked;
  locate(asked, 5, 24, {"Right", "Right", "Right", "Down", "Ctrl-\\"});
  // The script ends while the question is waiting, hence -1 and not the 0 of an editor that has
  // ended.
  EXPECT_EQ(runEditorOn(asked), -1);
  EXPECT_EQ(asked.row(23), test::kMenuSaveQuestion + " _");
  EXPECT_EQ(asked.row(1), "K   FILE NAME");  // on the main screen

  TestRig saved;
  locate(saved, 5, 24, {"Right", "Right", "Right", "Down", "Ctrl-\\", "y"});
  EXPECT_EQ(runEditorOn(saved), 0);
  // Three steps right and one down from 5,24 give 6,27.
  EXPECT_EQ(saved.readBytes("K_MAIN.DAT"), test::savedMain(kEntries, settingsAt(6, 27)));

  // Not moved, or moved and back: nothing to ask, and the file stays as it was.
  TestRig back;
  // There is no "y" in this script, so the 0 shows that the editor ended without a question.
  locate(back, 5, 24, {"Right", "Left", "Ctrl-\\"});
  EXPECT_EQ(runEditorOn(back), 0);
  EXPECT_EQ(back.speaker.beeps, 0);
}

TEST(LocationScreen, OnlyTheMainMenuCanBeMoved) {
  TestRig rig;
  writeMain(rig, kEntries);
  rig.writeLines("K_SUB.DAT", {});
  // Up comes after the refusal to show that it does not close the message, which is still on row
  // 23.
  rig.terminal.keys({"F2", "S", "U", "B", "Enter", "F3", "Up"});
  runEditorOn(rig);
  EXPECT_EQ(rig.row(23),
            "MAIN menu must be showing to change menu location; hit \x11\xC4\xD9 to continue..._");
  EXPECT_EQ(colourAt(rig, 23, 74), (ColourPair{26, kBlue}));
}

TEST(LocationScreen, TheEditorComesBackInItsOwnColours) {
  TestRig rig;
  locate(rig, 5, 24, {"Down", "Enter"});
  runEditorOn(rig);
  // The location screen sets the border to black, so leaving it has to set it back to blue.
  EXPECT_EQ(rig.screen.border(), kBlue);
  // Row 4 shows the table's entry again, from its key on, and not only the menu text.
  EXPECT_EQ(rig.text(4, 1, 20), kEntries[0].substr(0, 20));
  EXPECT_EQ(rig.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT");
  EXPECT_EQ(rig.row(25),
            "F1-HELP F2-MENU F3-LOCTN F4-COLOR        F6-FILE F7-TEXT F8-ADD F9-DEL F10-EXIT");
  EXPECT_EQ(rig.row(23), test::kEntryPrompt);
}

}  // namespace
}  // namespace orbloft
