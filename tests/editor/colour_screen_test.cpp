// The colour selection of F4: the rules of Alt-F and Alt-B, the screen and what it stores.
#include "editor/colour_screen.h"

#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::colourAt;
using test::coloured;
using test::menuLine;
using test::runEditorOn;
using test::TestRig;
using test::writeMain;

// A background step moves on by one and makes the foreground give way when the new pair is
// unreadable; a foreground step leaves the background alone and goes on until the pair can be
// read.
TEST(ColourRules, AltFAndAltBPassOverUnreadablePairs) {
  struct Case {
    ColourPair before;
    PairPart part;
    ColourPair after;
  } const cases[] = {
      {{4, 7}, PairPart::kBackground, {4, 0}},  // allowed as it is
      {{7, 2}, PairPart::kBackground, {0, 3}},  // (7,3) is unreadable: 0 passes
      {{0, 2}, PairPart::kForeground, {4, 2}},  // 1 is blue, 2 the background, (3,2) unreadable
      {{7, 0}, PairPart::kForeground, {2, 0}},  // 7 goes round to 0, the background
      {{5, 7}, PairPart::kForeground, {4, 7}},  // on white only 4 and 5 are left
      {{5, 6}, PairPart::kBackground, {5, 7}},
      {{2, 7}, PairPart::kBackground, {2, 0}},  // 7 goes round to 0
      {{9, 0}, PairPart::kForeground, {2, 0}},  // a hand-edited 9 goes round too
      {{3, 12}, PairPart::kBackground, {3, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextColours(c.before, c.part), c.after)
        << c.before.fg << " on " << c.before.bg << (c.part == PairPart::kForeground ? " F" : " B");
  }
  // Every pair the keys can reach is readable, and every background leaves a foreground.
  for (int fg = 0; fg < 8; ++fg) {
    // Unreadable starts such as 1 on 1 are included, so one step must lead out of them too.
    for (int bg = 0; bg < 8; ++bg) {
      for (auto part : {PairPart::kForeground, PairPart::kBackground}) {
        ColourPair next = nextColours({fg, bg}, part);
        EXPECT_NE(next.fg, next.bg);
        EXPECT_NE(next.fg, kBlue);
      }
    }
  }
}

TEST(ColourScreen, ShowsTheThreePairsOnTheirSamples) {
  TestRig rig;
  writeMain(rig, {});
  // The script is spent while the colour screen is up, so the run ends with that screen as last
  // drawn and the checks below read it there.
  rig.terminal.keys({"F4"});
  runEditorOn(rig);
  EXPECT_EQ(rig.screen.border(), kBlack);
  EXPECT_EQ(rig.row(4), " \xDA\xC4\xC4\xC4\xC4 ORB*LOFT Color Selection Function " +
                            std::string(37, '\xC4') + "\xBF");
  EXPECT_EQ(rig.row(19), " \xC3" + std::string(76, '\xC4') + "\xB4");
  EXPECT_EQ(rig.row(22), " \xC0" + std::string(76, '\xC4') + "\xD9");
  EXPECT_EQ(rig.text(20, 4, 20), "Arrow keys select Ac");
  EXPECT_EQ(rig.text(21, 4, 50), "Esc = exit and retain previous colors;  \x11\xC4\xD9 = save");
  EXPECT_EQ(rig.text(6, 5, 22), "\xDA\xC4 MENU " + std::string(13, '\xC4') + "\xBF");
  EXPECT_EQ(rig.text(6, 30, 22), "\xDA\xC4 APPOINTMENT " + std::string(6, '\xC4') + "\xBF");
  EXPECT_EQ(rig.text(6, 55, 22), "\xDA\xC4 EDITOR " + std::string(11, '\xC4') + "\xBF");
  // Each frame shows its foreground and background numbers 15 columns in from its left edge, which
  // is at 5, 30 or 55.
  EXPECT_EQ(rig.text(7, 20, 6), " 2  0 ");
  EXPECT_EQ(rig.text(7, 45, 6), " 3  4 ");
  EXPECT_EQ(rig.text(7, 70, 6), " 2  1 ");
  EXPECT_TRUE(coloured(rig, 6, 5, 22, {kGreen, kBlack}));
  EXPECT_TRUE(coloured(rig, 10, 30, 22, {kCyan, kRed}));
  EXPECT_EQ(rig.text(13, 30, 22), "\xC3" + std::string(20, '\xC4') + "\xB4");
  EXPECT_EQ(rig.text(14, 33, 16), "Enter Selection.");
  EXPECT_EQ(rig.text(10, 11, 9), "TEXT TEXT");
  EXPECT_TRUE(coloured(rig, 10, 58, 7, test::kCell));
  EXPECT_TRUE(coloured(rig, 12, 65, 9, {kGreen, kBlue}));
  EXPECT_EQ(rig.text(12, 58, 16), "TEXT     NOTE   ");
  EXPECT_EQ(rig.text(17, 6, 20), " \x18\x18 ACTIVE FRAME \x18\x18 ");
  EXPECT_TRUE(coloured(rig, 17, 6, 20, test::kCell));
}

TEST(ColourScreen, TheArrowsMoveTheActiveFrameRound) {
  struct Case {
    // The keys start from the menu frame, whose label stands at column 6; Left from there goes
    // round to the editor's at 56, and Right three times comes back to 6.
    std::vector<std::string_view> keys;
    int labelColumn;
  } const cases[] = {
      {{"Left"}, 56},
      {{"Right"}, 31},
      {{"Right", "Right", "Right"}, 6},
      {{"Up", "Down"}, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("the label to column " + std::to_string(c.labelColumn));
    TestRig rig;
    writeMain(rig, {});
    rig.terminal.keys({"F4"});
    for (auto key : c.keys) rig.terminal.keys({key});
    runEditorOn(rig);
    // All three label places are read, so a label left behind in a frame no longer active fails as
    // well; the blank places must also be back in the plain colours.
    for (int column : {6, 31, 56}) {
      bool active = column == c.labelColumn;
      EXPECT_EQ(rig.text(17, column, 20),
                active ? " \x18\x18 ACTIVE FRAME \x18\x18 " : std::string(20, ' '))
          << c.labelColumn << " " << column;
      EXPECT_TRUE(coloured(rig, 17, column, 20, active ? test::kCell : kPlainColours));
    }
  }
}

TEST(ColourScreen, EnterStoresARealChangeAndTheEditorTakesItsNewColours) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "X", "Text")});
  // Background 1 steps to 2, which equals the foreground; 3 on 2 is unreadable, so the foreground
  // stops at 4.
  rig.terminal.keys({"F4", "Left", "Alt-B"});  // the editor's 2 on 1 becomes 4 on 2
  runEditorOn(rig);
  EXPECT_EQ(rig.text(7, 70, 6), " 4  2 ");
  EXPECT_TRUE(coloured(rig, 8, 55, 22, {4, 2}));

  TestRig saved;
  writeMain(saved, {menuLine("A", "X", "Text")});
  saved.terminal.keys({"F4", "Left", "Alt-B", "Enter"});
  runEditorOn(saved);
  EXPECT_EQ(saved.screen.border(), kGreen);
  // The foreground appears as 12, the stored 4 plus 8 for the bright shade.
  EXPECT_EQ(colourAt(saved, 1, 1), (ColourPair{12, kGreen}));
  EXPECT_EQ(saved.text(4, 1, 20), menuLine("A", "X", "Text").substr(0, 20));
  EXPECT_EQ(saved.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT");
  EXPECT_TRUE(coloured(saved, 2, 31, 6, test::kBlinkingCell));  // menu-name mode
  EXPECT_EQ(saved.row(23), test::kEntryPrompt);

  // The pairs stand in the order of the frames: menu, appointment, editor; the last is the one
  // changed here.
  const std::string changed = ".MENU          ROW 5   COL 24      2   0     3   4     4   2";
  TestRig yes;
  writeMain(yes, {menuLine("A", "X", "Text")});
  yes.terminal.keys({"F4", "Left", "Alt-B", "Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(yes), 0);
  EXPECT_EQ(yes.readBytes("K_MAIN.DAT"), test::savedMain({menuLine("A", "X", "Text")}, changed));

  TestRig no;
  writeMain(no, {menuLine("A", "X", "Text")});
  no.terminal.keys({"F4", "Left", "Alt-B", "Enter", "F10", "n"});
  EXPECT_EQ(runEditorOn(no), 0);
  // After N the file still has its single entry line; a save would have filled it out to 25.
  EXPECT_EQ(no.readBytes("K_MAIN.DAT"),
            test::crlf({std::string(kNewMainSettingsLine), menuLine("A", "X", "Text")}));
}

TEST(ColourScreen, NoChangeIsRecordedForEscOrForAColourChangedBack) {
  for (std::string_view last : {"Esc", "Enter"}) {
    TestRig rig;
    writeMain(rig, {});
    rig.terminal.keys({"F4", "Alt-F"});  // the menu's 2 on 0 becomes 3 on 0
    if (last == "Enter") {
      // From 3 the presses give 4, 5, 6 and 7, then 2, as 0 is the background and 1 is blue.
      for (int n = 0; n < 5; ++n) rig.terminal.keys({"Alt-F"});  // and round to 2 on 0
    }
    rig.terminal.keys({last, "F10"});
    // A save question would use up the script and give -1, so 0 shows that F10 ended the editor
    // without asking.
    EXPECT_EQ(runEditorOn(rig), 0) << last;  // no question
  }
  TestRig kept;
  writeMain(kept, {});
  kept.terminal.keys({"F4", "Left", "Alt-F", "Esc"});
  runEditorOn(kept);
  EXPECT_EQ(colourAt(kept, 1, 1), (ColourPair{10, kBlue}));  // the old editor colours
}

TEST(ColourScreen, OnlyTheMainMenusColoursCanBeChanged) {
  TestRig rig;
  writeMain(rig, {});
  rig.writeLines("K_SUB.DAT", {});
  rig.terminal.keys({"F2", "S", "U", "B", "Enter", "F7", "F4", "Alt-B"});
  runEditorOn(rig);
  // Alt-B does not answer the message, which still stands when the script runs out.
  EXPECT_EQ(rig.row(23),
            "MAIN menu must be showing to change colors; hit \x11\xC4\xD9 to continue... _");
  // Column 68 is the cursor after the message: 26 is the editor's 2 plus 8 for bright and 16 for
  // blinking.
  EXPECT_EQ(colourAt(rig, 23, 68), (ColourPair{26, kBlue}));
  TestRig back;
  writeMain(back, {});
  back.writeLines("K_SUB.DAT", {});
  // The last Enter answers the message and does not enter the A; had the A been kept, F10 would
  // ask and the run would give -1.
  back.terminal.keys({"F2", "S", "U", "B", "Enter", "F7", "A", "F4", "Enter", "F10"});
  EXPECT_EQ(runEditorOn(back), 0);  // back in text mode, nothing changed, A dropped
}

}  // namespace
}  // namespace orbloft
