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

// A batch file of 25 lines: the second 40 characters long, the third empty.
std::vector<std::string> longBatchFile() {
  std::vector<std::string> lines;
  for (int n = 0; n < 25; ++n) lines.push_back("echo line " + std::to_string(n));
  lines[1] = "echo a line of forty characters, or more";
  lines[2] = "";
  return lines;
}

TEST(BatchFiles, AFileShowsItsFirst19LinesCutTo27CharactersAndSaysWhatItKeeps) {
  const std::vector<std::string> lines = longBatchFile();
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
  EXPECT_EQ(shown.row(24),
            "RUN.BAT has lines not shown whole: they are kept unless you change them");

  // Each of the two alone; a file shown whole says nothing, and the row is cleared.
  struct Case {
    std::vector<std::string> lines;
    std::string said;
  } const cases[] = {
      {{"echo \"  The files in $(pwd):\""},
       "LISTDIR.BAT has lines past column 27: they are kept unless you change them"},
      {std::vector<std::string>(20, "echo"),
       "LISTDIR.BAT has more than 19 lines: the rest are kept as they are"},
      {{"ls" + std::string(30, ' ')}, ""},
      {{"ls", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, ""},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    rig.writeLines("RUN.BAT", lines);
    rig.writeLines("LISTDIR.BAT", c.lines);
    rig.terminal.keys({"F6"}).type("RUN").keys({"Enter"}).type("listdir").keys({"Enter"});
    runEditorOn(rig);
    EXPECT_EQ(rig.row(24), c.said) << c.said;
  }
}

TEST(BatchFiles, ASaveWritesEveryLineNotChangedWholeAndAChangedOneAsEdited) {
  const std::vector<std::string> lines = longBatchFile();
  // Nothing changed but a line moved: every line as it was, but the empty one.
  TestRig kept;
  intoBatchFile(kept, "run");
  kept.writeLines("RUN.BAT", lines);
  kept.terminal.keys({"F8", "F10", "y"});  // a blank first row, which the save leaves out
  EXPECT_EQ(runEditorOn(kept), 0);
  std::vector<std::string> expected = lines;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(kept.readBytes("RUN.BAT"), crlf(expected));
  EXPECT_FALSE(kept.exists("run.BAT"));

  // The long line changed: it is written as edited, 27 characters; the rest as they were.
  TestRig changed;
  intoBatchFile(changed, "run");
  changed.writeLines("RUN.BAT", lines);
  changed.terminal.keys({"Down"}).type("echo short").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(changed), 0);
  expected[1] = "echo short";
  EXPECT_EQ(changed.readBytes("RUN.BAT"), crlf(expected));
}

TEST(BatchFiles, AChangedLineIsWrittenWithoutTheBlanksThatFillItsField) {
  // A line that ends in "\\" goes on into the next only when nothing follows the "\\".
  TestRig rig;
  intoBatchFile(rig, "run");
  rig.writeLines("RUN.BAT", {"echo one  ", "true", "  two"});
  rig.terminal.keys({"Down"}).type("echo \\").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  // The lines not changed keep their own blanks; the changed one has none after it.
  EXPECT_EQ(rig.readBytes("RUN.BAT"), "echo one  \r\necho \\\r\n  two\r\n");
}

TEST(BatchFiles, F8AndF9NeverLoseALineOffTheScreen) {
  std::vector<std::string> lines;
  for (int n = 0; n < 30; ++n) lines.push_back("echo " + std::to_string(n));
  TestRig rig;
  intoBatchFile(rig, "run");
  rig.writeLines("RUN.BAT", lines);
  // Down to row 5; three rows in, pushing lines 23 to 30 on past the table, then out again.
  rig.terminal.keys({"Down", "Down", "Down", "Down", "Down", "F8", "F8", "F8", "F9", "F9", "F9"});
  rig.terminal.keys({"F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_EQ(rig.readBytes("RUN.BAT"), crlf(lines));
}

TEST(BatchFiles, ANewFileBegunEmptyGetsNothingOfTheFileBefore) {
  std::vector<std::string> lines;
  for (int n = 0; n < 30; ++n) lines.push_back("echo " + std::to_string(n));
  TestRig rig;
  intoBatchFile(rig, "run");
  rig.writeLines("RUN.BAT", lines);
  rig.terminal.keys({"F6"}).type("NEW").keys({"Enter", "N", "F7"}).type("ls");
  rig.terminal.keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_EQ(rig.readBytes("NEW.BAT"), crlf({"ls"}));
}

TEST(BatchFiles, EveryNewFileBeginsWithoutTheLinesOffTheScreen) {
  // A line typed into row 18 and pushed into the overflow rows with F8, then a new file:
  // whichever way it is begun empty, its save holds only what it was given.
  struct Case {
    std::string how;
    std::vector<std::string_view> before;  // up to the field of row 18, in text mode
    std::vector<std::string_view> begin;   // from the line pushed off to the new file begun
    std::string file;
    std::string saved;
  } const cases[] = {
      {"the first batch name of the run",
       {"F7", "Right", "Right", "Right", "PgDn"},
       {"F6", "N", "E", "W", "Enter", "F7"},
       "NEW.BAT",
       crlf({"ls"})},
      {"N to the batch question",
       {"F6", "O", "L", "D", "Enter", "F7", "Right", "Right", "Right", "PgDn"},
       {"F6", "N", "E", "W", "Enter", "n", "n", "F7"},
       "NEW.BAT",
       crlf({"ls"})},
      {"N to the menu question",
       {"F7", "PgDn"},
       {"F2", "N", "E", "W", "Enter", "n", "n", "F7"},
       "K_NEW.DAT",
       crlf(test::savedEntries({test::menuLine("ls", "", "")}))},
      {"a new MAIN",
       {"F7", "PgDn"},
       {"F2", "M", "A", "I", "N", "Enter", "n", "F7"},
       "K_MAIN.DAT",
       test::savedMain({test::menuLine("ls", "", "")})},
  };
  for (const auto& c : cases) {
    TestRig rig;
    test::writeHelp(rig);
    writeMain(rig, {});
    rig.writeLines("OLD.BAT", {"echo old"});
    for (auto key : c.before) rig.terminal.keys({key});
    rig.terminal.type("rm").keys({"Enter", "F8"});
    // For a new MAIN, the file has gone since it was opened.
    rig.terminal.then([&] { std::filesystem::remove(rig.dir.path() / "K_MAIN.DAT"); });
    for (auto key : c.begin) rig.terminal.keys({key});
    rig.terminal.keys({"PgUp"}).type("ls").keys({"Enter", "F10", "y", "y"});
    EXPECT_EQ(runEditorOn(rig), 0) << c.how;
    EXPECT_EQ(rig.readBytes(c.file), c.saved) << c.how;
  }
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
  EXPECT_EQ(rig.readBytes("X.BAT"), crlf({"echo two"}));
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

// A batch file not read whole is begun afresh and never replaced; the save says why: too
// large, or a Ctrl-Z before more data.
TEST(BatchFiles, AFileNotReadWholeIsNeverReplacedAndTheSaveSaysWhy) {
  struct Case {
    const char* what;
    std::string content;
    std::string why;
  } const cases[] = {
      {"too large", std::string(17 * 1024 * 1024, 'x'),
       "X.BAT is too large to open; it is kept as it is"},
      {"a Ctrl-Z before more data",
       "echo one\r\n\x1A"
       "echo two\r\n",
       "X.BAT has data after a Ctrl-Z: it is kept as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.writeBytes("X.BAT", c.content);
    intoBatchFile(rig, "X");
    rig.terminal.type("echo").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorOn(rig), -1);
    EXPECT_EQ(rig.row(23), "Could not save X.BAT; hit \x11\xC4\xD9 to continue... _");
    EXPECT_EQ(rig.row(24), c.why);
    EXPECT_EQ(rig.readBytes("X.BAT"), c.content);
  }
}

TEST(BatchFiles, TheShippedBatchFilesFitTheEditor) {
  // Every line within section 4's 27 columns, every file within its 19 rows on screen: the
  // editor shows them whole.
  Files data(ORBLOFT_DATA_DIR);
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORBLOFT_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 4 || name.substr(name.size() - 4) != ".BAT") continue;
    ++seen;
    auto lines = data.readLines(name);
    ASSERT_TRUE(lines) << name;
    EXPECT_LE(lines->size(), 19u) << name;
    for (const auto& line : *lines) EXPECT_LE(line.size(), 27u) << name << ": " << line;
  }
  EXPECT_GE(seen, 10);
}

}  // namespace
}  // namespace orbloft
