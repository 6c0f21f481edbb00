// Two programs on one file: before a save the editor checks that the file is still the one
// it opened; if another program changed it, the save question says so, Y writes over it and
// N keeps the other program's version.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::kBatchSaveQuestion;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::savedMain;
using test::TestRig;
using test::writeMain;

const std::string kMenuOverQuestion =
    "Do you want to save changes made to the above menu over it (Y/N)?";
const std::string kBatchOverQuestion =
    "Do you want to save changes made to the above .BAT file over it (Y/N)?";
const std::string kChangedMain =
    "K_MAIN.DAT was changed by another program since it was opened; N keeps it";

// The other program's version of K_MAIN.DAT.
const std::vector<std::string> kTheirs{std::string(kNewMainSettingsLine),
                                       menuLine("T", "THEIRS", "Their entry")};

// A run that changes the MAIN menu (A in row 0), has another program write K_MAIN.DAT,
// presses F10 and then the keys given.
void changedByBoth(TestRig& rig, std::initializer_list<std::string_view> keys) {
  test::writeHelp(rig);
  writeMain(rig, {menuLine("O", "OURS", "Our entry")});
  rig.terminal.keys({"F7"}).type("A").keys({"Enter"});
  rig.terminal.then([&rig] { rig.writeLines("K_MAIN.DAT", kTheirs); });
  rig.terminal.keys({"F10"}).keys(keys);
}

TEST(TwoEditors, TheSaveQuestionSaysThatAnotherProgramChangedTheFile) {
  TestRig asked;
  changedByBoth(asked, {});
  EXPECT_EQ(runEditorOn(asked), -1);
  EXPECT_EQ(asked.row(23), kMenuOverQuestion + " _");
  EXPECT_EQ(asked.row(24), kChangedMain);

  // N keeps the other program's version.
  TestRig kept;
  changedByBoth(kept, {"n"});
  EXPECT_EQ(runEditorOn(kept), 0);
  EXPECT_EQ(kept.readBytes("K_MAIN.DAT"), crlf(kTheirs));

  // Y writes over it.
  TestRig over;
  changedByBoth(over, {"y"});
  EXPECT_EQ(runEditorOn(over), 0);
  EXPECT_EQ(over.readBytes("K_MAIN.DAT"), savedMain({menuLine("A", "OURS", "Our entry")}));
}

TEST(TwoEditors, AFileLeftAsItWasAsksTheUsualQuestion) {
  TestRig rig;
  test::writeHelp(rig);
  writeMain(rig, {menuLine("O", "OURS", "Our entry")});
  // Read by another program, not written: nothing to say.
  rig.terminal.keys({"F7"}).type("A").keys({"Enter"});
  rig.terminal.then([&rig] { (void)rig.readBytes("K_MAIN.DAT"); }).keys({"F10"});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _");
  EXPECT_EQ(rig.row(24), "");
}

TEST(TwoEditors, AChangeWhileTheQuestionStandsAsksItAgain) {
  TestRig rig;
  test::writeHelp(rig);
  writeMain(rig, {menuLine("O", "OURS", "Our entry")});
  rig.terminal.keys({"F7"}).type("A").keys({"Enter", "F10"});
  // The other program saves while the usual question waits for its answer.
  rig.terminal.then([&rig] { rig.writeLines("K_MAIN.DAT", kTheirs); }).keys({"y"});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kMenuOverQuestion + " _");
  EXPECT_EQ(rig.row(24), kChangedMain);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), crlf(kTheirs));  // nothing written yet
  EXPECT_EQ(rig.speaker.beeps, 2);
}

TEST(TwoEditors, ABatchFileAndANewFileThatAnotherProgramMadeMeanwhile) {
  // A batch file written by another program since it was opened.
  TestRig batch;
  writeMain(batch, {});
  batch.writeLines("RUN.BAT", {"echo ours"});
  batch.terminal.keys({"F6"}).type("RUN").keys({"Enter", "F7", "Right", "Right", "Right"});
  batch.terminal.type("echo changed").keys({"Enter"});
  batch.terminal.then([&batch] { batch.writeLines("RUN.BAT", {"echo theirs", "ls"}); });
  batch.terminal.keys({"F10", "n"});
  EXPECT_EQ(runEditorOn(batch), 0);
  EXPECT_EQ(batch.readBytes("RUN.BAT"), crlf({"echo theirs", "ls"}));
  EXPECT_EQ(batch.row(1), "");

  TestRig asked;
  writeMain(asked, {});
  asked.writeLines("RUN.BAT", {"echo ours"});
  asked.terminal.keys({"F6"}).type("RUN").keys({"Enter", "F7", "Right", "Right", "Right"});
  asked.terminal.type("echo changed").keys({"Enter"});
  asked.terminal.then([&asked] { asked.writeLines("RUN.BAT", {"echo theirs", "ls"}); });
  asked.terminal.keys({"F10"});
  EXPECT_EQ(runEditorOn(asked), -1);
  EXPECT_EQ(asked.row(23), kBatchOverQuestion + " _");
  EXPECT_EQ(asked.row(24),
            "RUN.BAT was changed by another program since it was opened; N keeps it");

  // A menu begun anew, whose file another program made before the save.
  TestRig begun;
  writeMain(begun, {});
  begun.terminal.keys({"F2"}).type("NEW").keys({"Enter", "y", "F7"}).type("A");
  begun.terminal.keys({"Enter"});
  begun.terminal.then([&begun] { begun.writeLines("K_NEW.DAT", {menuLine("X", "X", "")}); });
  begun.terminal.keys({"F10"});
  EXPECT_EQ(runEditorOn(begun), -1);
  EXPECT_EQ(begun.row(23), kMenuOverQuestion + " _");
  EXPECT_EQ(begun.row(24).substr(0, 9), "K_NEW.DAT");
}

TEST(TwoEditors, OwnSavesAreNotAnotherProgramsChange) {
  // Saved on switching to another menu, then changed and saved again on F10 after coming
  // back: the file is the one this editor wrote, and the question is the usual one.
  TestRig rig;
  test::writeHelp(rig);
  writeMain(rig, {menuLine("A", "&SUB", "Sub")});
  rig.writeLines("K_SUB.DAT", {menuLine("S", "X", "")});
  rig.terminal.keys({"F7"}).type("B").keys({"Enter", "F2"}).type("SUB").keys({"Enter", "y"});
  rig.terminal.keys({"F2"}).type("MAIN").keys({"Enter", "F7"}).type("C").keys({"Enter", "F10"});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _");
}

}  // namespace
}  // namespace orbloft
