// The editor's start, its main screen, the prompt line and the end with F10.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::colourAt;
using test::coloured;
using test::crlf;
using test::kBatchSaveQuestion;
using test::kBlinkingCell;
using test::kCell;
using test::kEntryPrompt;
using test::kGreenOnBlue;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::TestRig;

// In these tests 10 is 2 + 8 and 26 is 10 + 16. The settings-line test below checks the same two
// steps from another base colour: 6, 14, 30.
constexpr ColourPair kBrightGreenOnBlue{10, kBlue};
constexpr ColourPair kCursorOnBlue{26, kBlue};

TEST(MainScreen, AFirstStartShowsAnEmptyMainMenuInGreenOnBlue) {
  TestRig rig;
  test::writeHelp(rig);
  EXPECT_EQ(runEditorOn(rig), -1);  // waiting for an entry, no question asked
  EXPECT_EQ(rig.speaker.beeps, 0);
  EXPECT_EQ(rig.screen.border(), kBlue);
  EXPECT_EQ(rig.row(1), "K   FILE NAME");
  EXPECT_TRUE(coloured(rig, 1, 1, 15, kBrightGreenOnBlue));
  EXPECT_EQ(rig.text(2, 1, 30), "E   OR *FUNCT  TEXT FOR MENU: ");
  EXPECT_TRUE(coloured(rig, 2, 1, 30, kBrightGreenOnBlue));
  EXPECT_EQ(rig.text(2, 31, 6), "MAIN  ");
  EXPECT_TRUE(coloured(rig, 2, 31, 6, kBlinkingCell));
  EXPECT_TRUE(coloured(rig, 2, 37, 16, kGreenOnBlue));
  EXPECT_EQ(rig.text(2, 53, 17), "\"FILE.BAT\" NAME: ");
  EXPECT_TRUE(coloured(rig, 2, 53, 17, kBrightGreenOnBlue));
  EXPECT_EQ(rig.text(2, 70, 8), std::string(8, ' '));
  EXPECT_TRUE(coloured(rig, 2, 70, 8, kCell));
  EXPECT_EQ(rig.row(3),
            "Y=  =========  ===================================  ===========================");
  // The 19 table rows. The four fields take columns 1-2, 5-13, 16-50 and 53-79, and the gaps
  // between them and column 80 keep the screen's own colour. Row 22 is left out of the section 4
  // check because the caption stands there.
  for (int row = 4; row <= 22; ++row) {
    EXPECT_TRUE(coloured(rig, row, 1, 2, kCell)) << row;
    EXPECT_TRUE(coloured(rig, row, 3, 2, kGreenOnBlue)) << row;
    EXPECT_TRUE(coloured(rig, row, 5, 9, kCell)) << row;
    EXPECT_TRUE(coloured(rig, row, 14, 2, kGreenOnBlue)) << row;
    EXPECT_TRUE(coloured(rig, row, 16, 35, kCell)) << row;
    EXPECT_TRUE(coloured(rig, row, 51, 2, kGreenOnBlue)) << row;
    EXPECT_EQ(colourAt(rig, row, 80), kGreenOnBlue) << row;
    if (row < 22) {
      EXPECT_TRUE(coloured(rig, row, 53, 27, kCell)) << row;
      EXPECT_EQ(rig.row(row), "") << row;
    }
  }
  EXPECT_EQ(rig.text(22, 53, 27), "FUNCTION KEYS DEFINED BELOW");
  EXPECT_TRUE(coloured(rig, 22, 53, 27, kBrightGreenOnBlue));
  EXPECT_EQ(rig.row(23), kEntryPrompt);
  EXPECT_TRUE(coloured(rig, 23, 1, 30, kGreenOnBlue));
  // The prompt is 30 columns wide, so an empty entry has its cursor in column 31.
  EXPECT_EQ(colourAt(rig, 23, 31), kCursorOnBlue);
  EXPECT_EQ(rig.row(25),
            "F1-HELP F2-MENU F3-LOCTN F4-COLOR        F6-FILE F7-TEXT F8-ADD F9-DEL F10-EXIT");
  // Each column is where a two-character key name begins, and col + 2 is its dash, already back in
  // the plain colour. F10 has three characters and is checked by itself below.
  for (int col : {1, 9, 17, 26, 42, 50, 58, 65}) {
    EXPECT_TRUE(coloured(rig, 25, col, 2, kBrightGreenOnBlue)) << col;
    EXPECT_EQ(colourAt(rig, 25, col + 2), kGreenOnBlue) << col;
  }
  EXPECT_TRUE(coloured(rig, 25, 72, 3, kBrightGreenOnBlue));
  EXPECT_TRUE(coloured(rig, 25, 75, 5, kGreenOnBlue));
}

TEST(MainScreen, TheLoadingLineReachesTheTerminalBeforeTheMenuIsRead) {
  TestRig rig;
  test::writeMain(rig, {menuLine("A", "X", "Text")});
  std::vector<std::string> shown;  // row 1 and row 4 at each show of the screen
  // The rows are copied at the moment of each show, because the finished menu later replaces the
  // loading line.
  rig.terminal.onShow([&] { shown.push_back(rig.row(1) + "|" + rig.row(4)); });
  runEditorOn(rig);
  ASSERT_FALSE(shown.empty());
  // Nothing after the bar means that row 4 was still blank at the first show.
  EXPECT_EQ(shown.front(), "Loading ORB*LOFT Editor v2.3...|");
  EXPECT_EQ(colourAt(rig, 4, 1), kCell);  // the menu was read after that
}

TEST(MainScreen, TheMenuColoursComeFromTheSettingsLine) {
  TestRig rig;
  test::writeMain(rig, {menuLine("A", "%GAMES", "Games")},
                  ".MENU          ROW 5   COL 24      2   0     3   4     6   4");
  runEditorOn(rig);
  EXPECT_EQ(rig.screen.border(), kRed);
  // The settings line ends in 6 and 4: 6 + 8 gives the heading colour 14, and 16 more gives the
  // cursor's 30, both on red.
  EXPECT_EQ(colourAt(rig, 1, 1), (ColourPair{14, kRed}));
  EXPECT_EQ(colourAt(rig, 23, 31), (ColourPair{30, kRed}));
  EXPECT_EQ(rig.text(4, 1, 50), "A   %GAMES     Games" + std::string(30, ' '));
}

TEST(MainScreen, ThePromptLineTakesBackspaceAndIgnoresEscTabAndUnusedKeys) {
  TestRig rig;
  test::writeHelp(rig);
  // Backspace meets an empty entry here and Enter has nothing to enter. Had one of these keys left
  // a character, changed the mode or raised a question, the prompt checked below would differ.
  rig.terminal.keys({"Enter", "Backspace", "Esc", "Tab", "F5", "F8", "Up", "PgDn"});
  rig.terminal.type("AB");
  rig.terminal.keys({"Backspace"});
  runEditorOn(rig);
  EXPECT_EQ(rig.row(23), "NEW ENTRY FOR BLINKING FIELD: A_");
  EXPECT_EQ(colourAt(rig, 23, 32), kCursorOnBlue);
  EXPECT_EQ(rig.text(2, 31, 6), "MAIN  ");  // nothing was entered

  // Enter then makes the entry A: the menu A, which has no file yet.
  rig.terminal.keys({"Enter"});
  TestRig again;
  test::writeHelp(again);
  again.terminal.type("AB");
  again.terminal.keys({"Backspace", "Enter"});
  runEditorOn(again);
  // The name field already shows A while the question about starting the menu still waits for its
  // answer.
  EXPECT_EQ(again.text(2, 31, 6), "A     ");
  EXPECT_EQ(again.text(23, 1, 23), "Do you want to start th");
}

TEST(MainScreen, AnEntryStopsAtColumn79) {
  TestRig rig;
  test::writeHelp(rig);
  rig.terminal.keys({"F7"}).type(std::string(60, 'x'));
  runEditorOn(rig);
  // The entry runs from column 31 to 79, which is 49 characters; the other 11 of the 60 are
  // dropped and the cursor stays in column 80. The limit is that of the line, not of the
  // two-column field being filled.
  EXPECT_EQ(rig.text(23, 31, 50), std::string(49, 'x') + "_");
  EXPECT_EQ(rig.row(24), "");  // nothing wrapped onto the next row
}

TEST(MainScreen, TextModeShowsTheFunctionSummaryOverSection4) {
  TestRig rig;
  test::writeHelp(rig);
  rig.terminal.keys({"F7"});
  runEditorOn(rig);
  // The summary covers rows 14 to 22, table rows 10 to 18, so section 4 keeps only its first ten
  // rows in view. Row 13 is checked below as the last one still drawn as a cell.
  EXPECT_EQ(rig.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT");
  EXPECT_EQ(rig.text(15, 53, 27), std::string(27, ' '));
  EXPECT_EQ(rig.text(16, 53, 27), "SECTION #2 \"*\"FUNCTIONS:   ");
  EXPECT_EQ(rig.text(22, 53, 27), " @QUIT - QUIT ORB*LOFT     ");
  EXPECT_TRUE(coloured(rig, 14, 53, 27, kGreenOnBlue));
  EXPECT_TRUE(coloured(rig, 13, 53, 27, kCell));
  // The blinking field: row 0, section 1, blank, so shown as fillers.
  EXPECT_EQ(rig.text(4, 1, 2), "\x0F\x0F");
  EXPECT_TRUE(coloured(rig, 4, 1, 2, kBlinkingCell));
  EXPECT_TRUE(coloured(rig, 2, 31, 6, kCell));  // the names are plain in text mode
}

TEST(MainScreen, F10WithNoChangesEndsAtOnce) {
  TestRig rig;
  test::writeHelp(rig);
  rig.terminal.keys({"F7", "F10"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_EQ(rig.speaker.beeps, 0);
  // Opening the editor without a main menu file does not create one; only a save does.
  EXPECT_FALSE(rig.exists("K_MAIN.DAT"));
  // On the way out the editor blanks the screen and gives up its own colours and border.
  EXPECT_EQ(rig.row(1), "");
  EXPECT_EQ(rig.screen.border(), kBlack);
  EXPECT_EQ(colourAt(rig, 1, 1), kPlainColours);
}

// A rig whose script changes the menu (A in row 0) and, when asked, a batch file X (echo
// in row 0), then presses F10 and the keys given.
void changeAndExit(TestRig& rig, bool menu, bool batch,
                   std::initializer_list<std::string_view> keys) {
  // The file holds the settings line alone, so a test can tell an unsaved menu by its exact bytes.
  test::writeMain(rig, {});
  if (batch) {
    // Three steps right lead from section 1 to section 4, where the batch lines are typed.
    rig.terminal.keys({"F6"}).type("X").keys({"Enter", "F7", "Right", "Right", "Right"});
    // The steps back left matter: the A typed next must land in the key field, not in the batch
    // file.
    rig.terminal.type("echo").keys({"Enter", "Left", "Left", "Left"});
  }
  if (menu) rig.terminal.keys({"F7"}).type("A").keys({"Enter"});
  // With no keys given the script ends at the question, and the run returns -1 instead of 0.
  rig.terminal.keys({"F10"}).keys(keys);
}

TEST(MainScreen, F10AsksTheMenuQuestionFirstThenTheBatchQuestion) {
  TestRig asked;
  changeAndExit(asked, true, true, {});
  EXPECT_EQ(runEditorOn(asked), -1);
  EXPECT_EQ(asked.row(23), kMenuSaveQuestion + " _");
  EXPECT_EQ(asked.speaker.beeps, 1);

  TestRig second;
  // The first three keys answer nothing and add no beep. The n settles the menu question, and the
  // batch question then brings the second beep.
  changeAndExit(second, true, true, {"F7", "Up", "x", "n"});  // other keys wait on
  EXPECT_EQ(runEditorOn(second), -1);
  EXPECT_EQ(second.row(23), kBatchSaveQuestion + " _");
  EXPECT_EQ(second.speaker.beeps, 2);

  TestRig no;
  changeAndExit(no, true, true, {"n", "N"});
  EXPECT_EQ(runEditorOn(no), 0);
  EXPECT_EQ(no.readBytes("K_MAIN.DAT"), crlf({std::string(kNewMainSettingsLine)}));
  EXPECT_FALSE(no.exists("X.BAT"));

  TestRig yes;
  changeAndExit(yes, true, true, {"Y", "y"});
  EXPECT_EQ(runEditorOn(yes), 0);
  EXPECT_EQ(yes.readBytes("K_MAIN.DAT"), test::savedMain({menuLine("A", "", "")}));
  // Only the typed line is written; the blank rows below it add nothing to the batch file.
  EXPECT_EQ(yes.readBytes("X.BAT"), crlf({"echo"}));
}

TEST(MainScreen, F10WithOnlyTheBatchFileChangedAsksOnlyItsQuestion) {
  TestRig rig;
  // The menu is left unchanged, so its question is skipped and the batch question comes first.
  changeAndExit(rig, false, true, {});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kBatchSaveQuestion + " _");
}

TEST(MainScreen, AFirstStartSavedOnYCreatesTheDefaultMainMenu) {
  TestRig rig;
  test::writeHelp(rig);
  // Enter stores the A and leaves the field where it is, so Right is needed to reach the next one.
  // The %GAMES typed there has no Enter: the Right that follows stores it.
  rig.terminal.keys({"F7"}).type("A").keys({"Enter", "Right"}).type("%GAMES");
  rig.terminal.keys({"Right"}).type("Games").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), test::savedMain({menuLine("A", "%GAMES", "Games")}));
}

}  // namespace
}  // namespace orbloft
