// New menus and batch files: names without a file, and the question whether to begin with
// what is showing.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::savedEntries;
using test::TestRig;
using test::writeMain;

// The trailing " _" belongs to the expected row, so row 23 is compared with this whole;
// kMenuSaveQuestion lacks it and has it appended at the comparison.
const std::string kNewMenuQuestion =
    "Do you want to start the new menu with the text currently showing (Y/N)? _";
const std::string kNewFileQuestion =
    "Do you want to start the new file with the text currently showing (Y/N)? _";

// Each stage needs a rig of its own because a run ends when its keys are spent; the later scripts
// repeat the earlier keys and go further.
TEST(NewMenu, AnsweredYTheEntriesShowingBecomeTheNewMenus) {
  TestRig asked;
  writeMain(asked, {menuLine("A", "X", "Text")});
  asked.terminal.keys({"F2", "N", "E", "W", "Enter", "F7", "Enter"});  // other keys wait
  // -1 means the keys ran out while the editor was still waiting; a run that leaves through F10
  // returns 0.
  EXPECT_EQ(runEditorOn(asked), -1);
  EXPECT_EQ(asked.row(23), kNewMenuQuestion);
  // The question beeps once; F7 and Enter, which do not answer it, add no beep.
  EXPECT_EQ(asked.speaker.beeps, 1);

  TestRig rig;
  writeMain(rig, {menuLine("A", "X", "Text")});
  rig.terminal.keys({"F2", "N", "E", "W", "Enter", "y", "F2", "O", "Enter"});
  EXPECT_EQ(runEditorOn(rig), -1);
  // Nothing was typed into NEW, yet leaving it asks to save: the entries taken over count as a
  // change.
  EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _");
  TestRig saved;
  writeMain(saved, {menuLine("A", "X", "Text")});
  // The second y saves NEW; the n then answers the new-menu question for O, which has no file
  // either.
  saved.terminal.keys({"F2", "N", "E", "W", "Enter", "y", "F2", "O", "Enter", "y", "n"});
  runEditorOn(saved);
  EXPECT_EQ(saved.readBytes("K_NEW.DAT"), crlf(savedEntries({menuLine("A", "X", "Text")})));
  EXPECT_EQ(saved.row(23), test::kEntryPrompt);
  EXPECT_EQ(saved.text(2, 31, 6), "O     ");
}

TEST(NewMenu, AnsweredNTheMenuIsBlankAndNotSavedUnlessSomethingIsEntered) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "X", "Text")});
  rig.terminal.keys({"F2", "N", "E", "W", "Enter", "n"});
  runEditorOn(rig);
  for (int row = 4; row <= 22; ++row) {
    EXPECT_EQ(rig.text(row, 1, 50), std::string(50, ' ')) << row;
  }
  EXPECT_EQ(rig.row(23), test::kEntryPrompt);
  TestRig ended;
  writeMain(ended, {menuLine("A", "X", "Text")});
  // No key follows F10, so a result of 0 also shows that no save question was asked.
  ended.terminal.keys({"F2", "N", "E", "W", "Enter", "n", "F10"});
  EXPECT_EQ(runEditorOn(ended), 0);
  EXPECT_FALSE(ended.exists("K_NEW.DAT"));
}

TEST(NewBatchFile, TheFirstNameOfTheRunBeginsBlankWithoutAQuestion) {
  TestRig rig;
  writeMain(rig, {});
  rig.writeLines("A.BAT", {"echo a"});
  // N is the file's name here, not an answer. A.BAT is on disk but was never opened, so none of
  // its lines are showing.
  rig.terminal.keys({"F6", "N", "Enter"});
  runEditorOn(rig);
  EXPECT_EQ(rig.speaker.beeps, 0);
  EXPECT_EQ(rig.row(23), test::kEntryPrompt);
  EXPECT_EQ(rig.text(2, 70, 8), "N       ");

  // Later names without a file ask; Y keeps the lines, which are then the new file's.
  TestRig later;
  writeMain(later, {});
  later.writeLines("A.BAT", {"echo a"});
  later.terminal.keys({"F6", "A", "Enter", "F6", "B", "Enter"});
  EXPECT_EQ(runEditorOn(later), -1);
  EXPECT_EQ(later.row(23), kNewFileQuestion);
  TestRig kept;
  writeMain(kept, {});
  kept.writeLines("A.BAT", {"echo a"});
  // Y takes over the line from A.BAT, and the final y answers the save question that F10 raises.
  kept.terminal.keys({"F6", "A", "Enter", "F6", "B", "Enter", "Y", "F10", "y"});
  EXPECT_EQ(runEditorOn(kept), 0);
  EXPECT_EQ(kept.readBytes("B.BAT"), "echo a\r\n");  // as A.BAT held it

  TestRig dropped;
  writeMain(dropped, {});
  dropped.writeLines("A.BAT", {"echo a"});
  dropped.terminal.keys({"F6", "A", "Enter", "F6", "B", "Enter", "N"});
  runEditorOn(dropped);
  EXPECT_EQ(dropped.text(4, 53, 27), std::string(27, ' '));
}

}  // namespace
}  // namespace orbloft
