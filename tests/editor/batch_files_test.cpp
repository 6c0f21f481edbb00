// Batch files: batch-name mode, opening into section 4, the save question and the save.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::coloured;
using test::crlf;
using test::kBatchSaveQuestion;
using test::kBlinkingCell;
using test::kCell;
using test::runEditorOn;
using test::TestRig;
using test::writeMain;

std::string line27(std::string text) {
  text.resize(27, ' ');
  return text;
}

// A rig with a MAIN menu whose script opens the batch file `name`, then goes into its
// first line in text mode.
void intoBatchFile(TestRig& rig, std::string_view name) {
  writeMain(rig, {});
  rig.terminal.keys({"F6"}).type(name).keys({"Enter", "F7", "Right", "Right", "Right"});
}

TEST(BatchFiles, AFileShowsAndKeepsItsFirst19LinesCutTo27Characters) {
  std::vector<std::string> lines;
  for (int n = 0; n < 25; ++n) lines.push_back("echo line " + std::to_string(n));
  lines[1] = "echo a line of forty characters, or more";
  lines[2] = "";
  TestRig shown;
  writeMain(shown, {});
  shown.writeLines("RUN.BAT", lines);
  shown.terminal.keys({"F6"}).type("run.bat").keys({"Enter"});
  runEditorOn(shown);
  EXPECT_EQ(shown.text(2, 70, 8), "run     ");
  EXPECT_TRUE(coloured(shown, 2, 70, 8, kBlinkingCell));
  EXPECT_EQ(shown.text(4, 53, 27), line27("echo line 0"));
  EXPECT_EQ(shown.text(5, 53, 27), "echo a line of forty charac");
  EXPECT_EQ(shown.text(22, 53, 27), line27("echo line 18"));
  EXPECT_TRUE(coloured(shown, 22, 53, 27, kCell));
  EXPECT_EQ(shown.row(23), test::kEntryPrompt);  // ready for another name

  TestRig saved;
  intoBatchFile(saved, "run.bat");
  saved.writeLines("RUN.BAT", lines);
  saved.terminal.keys({"Enter"}).keys({"F10", "y"});  // nothing typed: Enter is ignored
  EXPECT_EQ(runEditorOn(saved), 0);                   // nothing changed
  saved.terminal.keys({"F6", "r", "u", "n", "Enter", "F7", "F8", "F10", "y"});
  TestRig changed;
  intoBatchFile(changed, "run");
  changed.writeLines("RUN.BAT", lines);
  changed.terminal.keys({"F8", "F10", "y"});  // a blank first row, which the save leaves out
  EXPECT_EQ(runEditorOn(changed), 0);
  std::vector<std::string> expected;
  for (int n = 0; n < 19; ++n) {
    if (n != 2) expected.push_back(line27(lines[static_cast<size_t>(n)]));
  }
  EXPECT_EQ(changed.readBytes("RUN.BAT"), crlf(expected));
  EXPECT_FALSE(changed.exists("run.BAT"));
}

TEST(BatchFiles, AllBlankLinesSaveAsAnEmptyFile) {
  TestRig rig;
  intoBatchFile(rig, "X");
  rig.writeLines("X.BAT", {"echo", "", "ls"});
  rig.terminal.keys({"F9", "F9", "F9", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_TRUE(rig.exists("X.BAT"));
  EXPECT_EQ(rig.readBytes("X.BAT"), "");
}

TEST(BatchFiles, ReopeningTheOpenFileAnsweredNDropsTheChanges) {
  TestRig rig;
  intoBatchFile(rig, "X");
  rig.writeLines("X.BAT", {"echo one"});
  rig.terminal.type("echo two").keys({"Enter", "F6", "x", "Enter", "F1", "n"});
  runEditorOn(rig);
  EXPECT_EQ(rig.speaker.beeps, 1);
  EXPECT_EQ(rig.text(4, 53, 27), line27("echo one"));
  EXPECT_EQ(rig.text(2, 70, 8), "x       ");
  EXPECT_EQ(rig.readBytes("X.BAT"), "echo one\r\n");
}

TEST(BatchFiles, TheQuestionOnSwitchingSavesTheOldFileUnderItsOldName) {
  TestRig rig;
  intoBatchFile(rig, "X");
  rig.writeLines("X.BAT", {"echo one"});
  rig.writeLines("Y.BAT", {"echo why"});
  rig.terminal.type("echo two").keys({"Enter", "F6", "Y", "Enter", "y"});
  runEditorOn(rig);
  EXPECT_EQ(rig.readBytes("X.BAT"), crlf({line27("echo two")}));
  EXPECT_EQ(rig.text(4, 53, 27), line27("echo why"));
}

// A run that begins the batch file X, which cannot be written, changes it, answers Y to the
// save question of F10, then presses the keys given.
void failingSave(TestRig& rig, std::initializer_list<std::string_view> keys) {
  intoBatchFile(rig, "X");
  std::filesystem::create_directory(rig.dir.path() / "X.BAT");
  rig.terminal.type("echo").keys({"Enter", "F10", "y"}).keys(keys);
}

TEST(BatchFiles, AFileThatCannotBeWrittenIsReportedAndKept) {
  TestRig failed;
  failingSave(failed, {});
  EXPECT_EQ(runEditorOn(failed), -1);
  EXPECT_EQ(failed.row(23), "Could not save X.BAT; hit \x11\xC4\xD9 to continue... _");

  TestRig after;
  failingSave(after, {"Enter"});
  EXPECT_EQ(runEditorOn(after), -1);  // batch-name mode, not the end
  EXPECT_EQ(after.row(23), test::kEntryPrompt);
  EXPECT_TRUE(coloured(after, 2, 70, 8, kBlinkingCell));
  EXPECT_EQ(after.text(4, 53, 27), line27("echo"));

  TestRig again;
  failingSave(again, {"Enter", "F10"});
  EXPECT_EQ(runEditorOn(again), -1);
  EXPECT_EQ(again.row(23), kBatchSaveQuestion + " _");
}

}  // namespace
}  // namespace orbloft
