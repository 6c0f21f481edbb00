// Ctrl-\ at any wait of the editor ends it as F10 does; an end request that comes during
// the last save ends it by its signal once the save is done; names refuse control keys.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/editor/editor_fixture.h"
#include "tests/harness/settings_line.h"

namespace orbloft {
namespace {

using test::crlf;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::savedMain;
using test::TestRig;

TEST(ExitKey, CtrlBackslashEndsTheEditorAsF10DoesAtEveryWait) {
  // The keys that lead from a changed MAIN menu (A in row 0) to a wait, and what the
  // wait is.
  // The settings line saved: the colour screen left by Ctrl-\ keeps the colours as they
  // were, as Esc does; the location screen keeps the new place, as each of its ways out.
  const std::string kept(kNewMainSettingsLine);
  struct Case {
    std::string where;
    std::vector<std::string_view> keys;
    std::string settings;
  } const cases[] = {
      {"text mode", {}, kept},
      {"menu-name mode, a name half typed", {"F2", "x"}, kept},
      {"batch-name mode", {"F6"}, kept},
      {"the help menu", {"F1"}, kept},
      {"a help topic", {"F1", "E"}, kept},
      {"the colour screen", {"F4", "Alt-F"}, kept},
      {"the location screen", {"F3", "Right"}, test::settingsAt(5, 25)},
      {"the save question of a menu switch", {"F2", "x", "Enter"}, kept},
  };
  // A rig whose script changes the MAIN menu, goes to the wait and presses Ctrl-\.
  auto towardsTheEnd = [](TestRig& rig, const Case& c) {
    test::writeHelp(rig);
    test::writeMain(rig, {});
    rig.terminal.keys({"F7"}).type("A").keys({"Enter"});
    for (auto key : c.keys) rig.terminal.keys({key});
    rig.terminal.keys({"Ctrl-\\"});
  };
  for (const auto& c : cases) {
    TestRig asked;
    towardsTheEnd(asked, c);
    EXPECT_EQ(runEditorOn(asked), -1) << c.where;
    EXPECT_EQ(asked.row(23), kMenuSaveQuestion + " _") << c.where;
    // The question stands on the main screen, the table drawn again.
    EXPECT_EQ(asked.row(1), "K   FILE NAME") << c.where;
    EXPECT_EQ(asked.text(4, 1, 2), "A ") << c.where;
    EXPECT_EQ(asked.text(25, 1, 7), "F1-HELP") << c.where;

    TestRig saved;
    towardsTheEnd(saved, c);
    saved.terminal.keys({"y"});
    EXPECT_EQ(runEditorOn(saved), 0) << c.where;
    EXPECT_EQ(saved.readBytes("K_MAIN.DAT"), savedMain({menuLine("A", "", "")}, c.settings))
        << c.where;
    EXPECT_EQ(saved.row(1), "") << c.where;  // cleared as the editor ends
  }
}

TEST(ExitKey, WithNothingChangedCtrlBackslashEndsAtOnce) {
  TestRig rig;
  test::writeHelp(rig);
  rig.terminal.keys({"F1", "Ctrl-\\"});
  EXPECT_EQ(runEditorOn(rig), 0);
  EXPECT_EQ(rig.speaker.beeps, 0);
  EXPECT_FALSE(rig.exists("K_MAIN.DAT"));
}

TEST(ExitKey, CtrlBackslashAtTheStartMessageEndsTheEditor) {
  TestRig rig;  // no help document: the start says so and waits for Enter
  rig.terminal.keys({"Ctrl-\\"});
  EXPECT_EQ(runEditorOn(rig), 0);
}

TEST(ExitKey, ASecondCtrlBackslashNeverAnswersTheQuestion) {
  TestRig rig;
  test::writeHelp(rig);
  test::writeMain(rig, {});
  rig.terminal.keys({"F7"}).type("A").keys({"Enter", "Ctrl-\\", "Ctrl-\\", "Ctrl-\\"});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _");
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), crlf({std::string(kNewMainSettingsLine)}));

  // Nor at the questions of F10: they stand, asked once.
  TestRig f10;
  test::writeHelp(f10);
  test::writeMain(f10, {});
  f10.terminal.keys({"F7"}).type("A").keys({"Enter", "F10", "Ctrl-\\", "Ctrl-\\"});
  EXPECT_EQ(runEditorOn(f10), -1);
  EXPECT_EQ(f10.row(23), kMenuSaveQuestion + " _");
  EXPECT_EQ(f10.speaker.beeps, 1);
}

TEST(ExitKey, AfterASaveThatFailedCtrlBackslashEndsAgain) {
  TestRig rig;
  test::writeHelp(rig);
  test::writeMain(rig, {});
  std::filesystem::create_directory(rig.dir.path() / "K_GAMES.DAT");  // no file can go there
  rig.terminal.keys({"F2"}).type("GAMES").keys({"Enter", "y", "F7"}).type("A");
  rig.terminal.keys({"Enter", "Ctrl-\\", "y", "Enter"});
  rig.terminal.keys({"Ctrl-\\"});  // the editor went on: the question again
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _");
}

TEST(ExitKey, AnEndRequestDuringTheLastSaveEndsTheEditorByItOnceTheSaveIsDone) {
  TestRig rig;
  test::writeHelp(rig);
  test::writeMain(rig, {});
  rig.terminal.keys({"F7"}).type("A").keys({"Enter", "F10", "y"});
  // A hang-up noted while the save was being written: the next look at the terminal
  // reports it.
  rig.terminal.then([] { throw EndRequested{SIGHUP}; });
  try {
    runEditorOn(rig);
    ADD_FAILURE() << "the editor ended as if nothing had come";
  } catch (const EndRequested& request) {
    EXPECT_EQ(request.signal, SIGHUP);
  }
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), savedMain({menuLine("A", "", "")}));
}

TEST(ExitKey, ANameRefusesAControlCharacterWithABeep) {
  for (std::string_view modeKey : {"F2", "F6"}) {
    TestRig rig;
    test::writeHelp(rig);
    test::writeMain(rig, {});
    rig.terminal.keys({modeKey, "Ctrl-C", "Enter", "y"});
    EXPECT_EQ(runEditorOn(rig), -1) << modeKey;
    EXPECT_EQ(rig.speaker.beeps, 1) << modeKey;
    EXPECT_EQ(rig.row(23), "NEW ENTRY FOR BLINKING FIELD: y_") << modeKey;  // no name made
    EXPECT_EQ(rig.text(2, 31, 6), "MAIN  ") << modeKey;
  }
  // In a field's text a control character is taken, as it always was.
  TestRig text;
  test::writeHelp(text);
  text.terminal.keys({"F7", "Ctrl-C", "Enter"});
  runEditorOn(text);
  EXPECT_EQ(text.speaker.beeps, 0);
  EXPECT_EQ(text.text(4, 1, 2), "\x03 ");
}

}  // namespace
}  // namespace orbloft
