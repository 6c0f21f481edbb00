// Menus: the names typed in menu-name mode, opening a menu file and saving it.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/names.h"
#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::kBlankLine;
using test::kCell;
using test::kEmptyLine;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::savedEntries;
using test::savedMain;
using test::TestRig;
using test::writeMain;

// The names of the files in the rig's directory, sorted.
std::vector<std::string> filesIn(const TestRig& rig) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives the names in no fixed order, so they are sorted before a test
  // compares them. Capitals sort before small letters, which puts K_MAIN.DAT before k_games.dat.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MenuNames, TheNameIsCutAtItsDotAndToSixCharacters) {
  struct Case {
    std::string entry;
    std::string name;
  } const cases[] = {
      {"main", "MAIN  "},
      {"MAIN", "MAIN  "},
      {"Main", "MAIN  "},
      {"main.dat", "MAIN  "},
      {"MAIN.DAT", "MAIN  "},
      {"main  x", "MAIN  "},
      {"mainly", "mainly"},
      {"abc.dat", "abc   "},
      {"LONGNAME", "LONGNA"},
      {"SUB1.DAT", "SUB1  "},
      {".x", "      "},
      {"a/b", "a/b   "},
      {"ab.c.d", "ab    "},
      {"x", "x     "},
      // Characters past ASCII count one a column, as in every field.
      {"Почта", "Почта "},
      {"Ж.dat", "Ж     "},
      {"日本語のメニュー", "日本語のメニ"},
  };
  for (const auto& c : cases) EXPECT_EQ(menuNameOf(c.entry), c.name) << c.entry;
}

TEST(BatchNames, TheNameIsCutAtItsDotAndToEightCharactersKeepingItsCase) {
  struct Case {
    std::string entry;
    std::string name;
  } const cases[] = {
      {"SS.BAT", "SS      "},     {"run.bat", "run     "}, {"LONGERNAME", "LONGERNA"},
      {"a.b.c", "a       "},      {"Games", "Games   "},   {"12345678.BAT", "12345678"},
      {"Spielé.BAT", "Spielé  "},
  };
  for (const auto& c : cases) EXPECT_EQ(batchNameOf(c.entry), c.name) << c.entry;
}

TEST(OpenMenu, AnEntryOpensTheMenuOfThatName) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "&ABC", "To abc")});
  rig.writeLines("K_ABC.DAT", {menuLine("B", "!WP", "Words"), ".   @QUIT     Quit"});
  // The name is typed in small letters with an ending. It is cut to "abc", and the file is still
  // found as K_ABC.DAT, while the screen shows the name as it was typed.
  rig.terminal.keys({"F2"}).type("abc.dat").keys({"Enter"});
  runEditorOn(rig);
  EXPECT_EQ(rig.text(2, 31, 6), "abc   ");
  EXPECT_EQ(rig.text(4, 1, 50), menuLine("B", "!WP", "Words"));
  EXPECT_EQ(rig.text(5, 1, 15), "    @QUIT      ");  // the "." shows as a blank
  // The file has two lines, so the rows from the third on must be blank cells with nothing left of
  // the MAIN menu shown before.
  for (int row = 6; row <= 22; ++row) {
    EXPECT_EQ(rig.text(row, 1, 50), std::string(50, ' ')) << row;
    EXPECT_TRUE(test::coloured(rig, row, 16, 35, kCell)) << row;
  }
  // A later load shows the function summary in section 4.
  EXPECT_EQ(rig.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT");
  EXPECT_EQ(rig.row(23), test::kEntryPrompt);
}

// The screen has room for 19 rows of 50 columns, but a file may hold more. A save must write back
// the lines that were not edited exactly as they were read: the one with a note past column 50,
// the short one without a dot and those below row 22.
TEST(OpenMenu, OnlyTheFirst19LinesAreShownAndASaveKeepsAllTheOthers) {
  TestRig rig;
  std::vector<std::string> entries;
  for (int r = 0; r < 30; ++r) entries.push_back(menuLine("K", "C" + std::to_string(r), ""));
  entries[3] += "  # a note past column 50";
  entries[4] = "   TAB  ";  // short, with no "."
  writeMain(rig, entries);
  rig.terminal.keys({"F7"}).type("Z").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  std::vector<std::string> saved{std::string(kNewMainSettingsLine)};
  saved.insert(saved.end(), entries.begin(), entries.end());
  saved[1] = menuLine("Z", "C0", "");
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), crlf(saved));  // lines 20 to 30 too, whole

  TestRig shown;
  writeMain(shown, entries);
  runEditorOn(shown);
  EXPECT_EQ(shown.text(7, 1, 50), menuLine("K", "C3", ""));
  // This file has both a line past column 50 and more than 19 lines, and one message stands for
  // both. The next test has a case for each cause alone.
  EXPECT_EQ(shown.row(24),
            "K_MAIN.DAT has lines not shown whole: they are kept unless you change them");
}

// menuLine fills 50 columns, so "past" begins in column 51. Twenty entries are one more than the
// screen shows. Lines off the screen count just when they hold something, or each menu the editor
// has saved would give a message.
TEST(OpenMenu, WhatTheReasonRowSaysOfAMenu) {
  struct Case {
    std::vector<std::string> entries;
    std::string said;
  } const cases[] = {
      {{menuLine("A", "X", "") + "past"},
       "K_TOOLS.DAT has lines past column 50: they are kept unless you change them"},
      {std::vector<std::string>(20, menuLine("A", "X", "")),
       "K_TOOLS.DAT has more than 19 lines: the rest are kept as they are"},
      // A saved menu's 25 lines: the blank ones off the screen hold nothing.
      {test::savedEntries({menuLine("A", "X", "")}), ""},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    rig.writeLines("K_TOOLS.DAT", c.entries);
    rig.terminal.keys({"F2"}).type("tools").keys({"Enter"});
    runEditorOn(rig);
    EXPECT_EQ(rig.row(24), c.said) << c.said;
  }
}

// A menu file not read whole is never replaced, and the save says why it was not: too large,
// or a Ctrl-Z before more data.
TEST(OpenMenu, AMenuFileNotReadWholeIsNeverReplacedAndTheSaveSaysWhy) {
  struct Case {
    const char* what;
    std::string content;
    std::string why;
  } const cases[] = {
      {"too large",
       crlf({menuLine("B", "Y", "Big"), menuLine("A", "X", "") + std::string(5000, 'x')}),
       "K_BIG.DAT is too large to be read whole: it is kept as it is"},
      {"a Ctrl-Z before more data",
       crlf({menuLine("B", "Y", "Big")}) + "\x1A" + crlf({menuLine("A", "X", "After")}),
       "K_BIG.DAT has data after a Ctrl-Z: it is kept as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    writeMain(rig, {});
    rig.writeBytes("K_BIG.DAT", c.content);
    rig.terminal.keys({"F2"}).type("BIG").keys({"Enter"});
    rig.terminal.then([&] { EXPECT_EQ(rig.row(24), c.why); });
    rig.terminal.keys({"F7"}).type("C");
    rig.terminal.keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorOn(rig), -1);
    EXPECT_EQ(rig.row(23), "Could not save K_BIG.DAT; hit \x11\xC4\xD9 to continue... _");
    EXPECT_EQ(rig.row(24), c.why);
    EXPECT_EQ(rig.readBytes("K_BIG.DAT"), c.content);
  }
}

TEST(SaveMenu, KeylessRowsAreWrittenWithADotAndOtherMenusWithoutSettings) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "&GAMES", "Games")});
  rig.writeLines("K_GAMES.DAT", {menuLine("", "CHESS", "Chess"), "."});
  rig.terminal.keys({"F2"}).type("GAMES").keys({"Enter", "F7", "Down", "Right"});
  // Going to MAIN with a changed menu brings up the save question, and the y there saves GAMES
  // before MAIN is opened.
  rig.terminal.type("TETRIS").keys({"Enter", "F2"}).type("MAIN").keys({"Enter", "y"});
  runEditorOn(rig);
  // A row without a key gets a dot in column 1 in place of the blank, which is why the expected
  // line drops its first character. The new row is filled to 50 columns: 10 characters and 40
  // blanks. No settings line comes first, as that belongs to MAIN.
  EXPECT_EQ(rig.readBytes("K_GAMES.DAT"),
            crlf(savedEntries({"." + menuLine("", "CHESS", "Chess").substr(1),
                               ".   TETRIS" + std::string(40, ' ')})));
  EXPECT_EQ(rig.text(2, 31, 6), "MAIN  ");
  EXPECT_EQ(rig.text(4, 1, 20), menuLine("A", "&GAMES", "Games").substr(0, 20));
}

TEST(SaveMenu, TheQuestionOnSwitchingSavesOnYAndLeavesTheFileOnN) {
  for (bool yes : {true, false}) {
    TestRig rig;
    writeMain(rig, {menuLine("A", "&GAMES", "Games")});
    rig.writeLines("K_GAMES.DAT", {menuLine("C", "CHESS", "Chess")});
    rig.terminal.keys({"F7"}).type("B").keys({"Enter", "F2"}).type("games").keys({"Enter"});
    // x and F1 are no answers and leave the question standing, without a second beep. Whichever
    // answer follows, the menu GAMES is opened; the answer decides only what happens to
    // K_MAIN.DAT.
    rig.terminal.keys({"x", "F1", yes ? "Y" : "N"});
    runEditorOn(rig);
    EXPECT_EQ(rig.speaker.beeps, 1);
    std::string main =
        yes ? savedMain({menuLine("B", "&GAMES", "Games")})
            : crlf({std::string(kNewMainSettingsLine), menuLine("A", "&GAMES", "Games")});
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), main) << yes;
    EXPECT_EQ(rig.text(2, 31, 6), "games ") << yes;
    EXPECT_EQ(rig.text(4, 1, 20), menuLine("C", "CHESS", "Chess").substr(0, 20)) << yes;
  }
}

// Typing the name of the open menu loads it again from its file. After the n the typed B is gone
// and the menu counts as unchanged, so F10 ends at once.
TEST(SaveMenu, TypingTheOpenMenusNameAnsweredNDropsTheChanges) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "X", "Text")});
  rig.terminal.keys({"F7"}).type("B").keys({"Enter", "F2"}).type("main").keys({"Enter", "n"});
  rig.terminal.keys({"F10"});
  EXPECT_EQ(runEditorOn(rig), 0);  // ends without a question: nothing changed any more
  EXPECT_EQ(rig.speaker.beeps, 1);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"),
            crlf({std::string(kNewMainSettingsLine), menuLine("A", "X", "Text")}));
}

TEST(SaveMenu, AnyFormOfTheNameMainKeepsTheSettingsLine) {
  // These values differ from those of a new menu, so a save that put the default line in their
  // place would be noticed.
  const std::string settings = ".MENU          ROW 12  COL 30      6   0     3   4     2   1";
  for (std::string name : {"Main", "main.dat", "MAIN.DAT"}) {
    TestRig rig;
    writeMain(rig, {menuLine("A", "X", "Text")}, settings);
    rig.writeLines("K_OTHER.DAT", {});
    // Opening OTHER first makes the editor load MAIN by the typed name and not by its own start.
    // Each form must be known as MAIN, or the first line would be taken for an entry.
    rig.terminal.keys({"F2"}).type("OTHER").keys({"Enter", "F2"}).type(name);
    rig.terminal.keys({"Enter", "F7"}).type("B").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorOn(rig), 0) << name;
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), savedMain({menuLine("B", "X", "Text")}, settings))
        << name;
  }
}

TEST(SaveMenu, AFileFoundInOtherCaseIsRewrittenUnderItsOwnName) {
  TestRig rig;
  writeMain(rig, {});
  rig.writeLines("k_games.dat", {menuLine("C", "CHESS", "Chess")});
  rig.terminal.keys({"F2"}).type("GAMES").keys({"Enter", "F7"}).type("D");
  rig.terminal.keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  // Had the save used the typed name, a file system that tells capitals from small letters would
  // now hold K_GAMES.DAT as a third file.
  EXPECT_EQ(filesIn(rig), (std::vector<std::string>{"K_MAIN.DAT", "k_games.dat"}));
  EXPECT_EQ(rig.readBytes("k_games.dat"), crlf(savedEntries({menuLine("D", "CHESS", "Chess")})));
}

// A run that changes the new menu GAMES, whose file cannot be written, and answers Y to
// the save question of F10, then presses the keys given.
void failingSave(TestRig& rig, std::initializer_list<std::string_view> keys) {
  writeMain(rig, {});
  std::filesystem::create_directory(rig.dir.path() / "K_GAMES.DAT");  // no file can go there
  // The first y answers the question whether to start a new menu, since GAMES has no file that can
  // be read. The second one, after F10, is the answer to the save question.
  rig.terminal.keys({"F2"}).type("GAMES").keys({"Enter", "y", "F7"}).type("A");
  rig.terminal.keys({"Enter", "F10", "y"}).keys(keys);
}

TEST(SaveMenu, AMenuThatCannotBeWrittenIsReportedAndKept) {
  TestRig failed;
  failingSave(failed, {});
  EXPECT_EQ(runEditorOn(failed), -1);  // the editor did not end
  EXPECT_EQ(failed.row(23), "Could not save K_GAMES.DAT; hit \x11\xC4\xD9 to continue... _");
  EXPECT_NE(failed.row(24), "");  // why

  TestRig after;
  // One Enter closes the message and leads back to the entry prompt, not out of the editor. The
  // typed A is still there, so the user can try again.
  failingSave(after, {"Enter"});
  EXPECT_EQ(runEditorOn(after), -1);
  EXPECT_EQ(after.row(23), test::kEntryPrompt);  // menu-name mode, the entry still there
  EXPECT_EQ(after.row(24), "");
  EXPECT_EQ(after.text(2, 31, 6), "GAMES ");
  EXPECT_EQ(after.text(4, 1, 2), "A ");

  TestRig again;
  // The failed save must not clear the mark for changes: a second F10 would then end the run and
  // lose the entry without asking.
  failingSave(again, {"Enter", "F10"});  // still changed: the question again
  EXPECT_EQ(runEditorOn(again), -1);
  EXPECT_EQ(again.row(23), kMenuSaveQuestion + " _");
}

TEST(SaveMenu, ANameWithAPathSeparatorNeverLeavesTheDirectory) {
  TestRig rig;
  writeMain(rig, {});
  // With this directory in place the path K_a/b.DAT could be written. The save must therefore fail
  // because of the separator in the name, and not because a directory is lacking.
  std::filesystem::create_directory(rig.dir.path() / "K_a");
  rig.terminal.keys({"F2"}).type("a/b").keys({"Enter", "y", "F7"}).type("A");
  rig.terminal.keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), -1);
  EXPECT_EQ(rig.row(23).substr(0, 26), "Could not save K_a/b.DAT; ");
  EXPECT_TRUE(std::filesystem::is_empty(rig.dir.path() / "K_a"));
}

// The message in row 23 and the reason in row 24 must spell the name alike. A name already in the
// directory counts as found there, so "games" is reported as k_Games.dat; a name that is not there
// is reported as typed.
TEST(SaveMenu, TheFailureMessageAndItsReasonNameTheFileOneWay) {
  // What is typed, how the name is typed (F2 for a menu, F6 for a batch file), the
  // directory that stands where the file would go, and the name both rows give.
  struct Case {
    std::string_view modeKey;
    std::string typed;
    std::string inTheWay;
    std::string named;
  } const cases[] = {
      {"F2", "x/y", "", "K_x/y.DAT"},
      {"F2", "games", "k_Games.dat", "k_Games.dat"},
      {"F6", "foo", "FOO.BAT", "FOO.BAT"},
      {"F6", "a/b", "", "a/b.BAT"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    if (!c.inTheWay.empty()) std::filesystem::create_directory(rig.dir.path() / c.inTheWay);
    const bool menu = c.modeKey == "F2";
    // The first batch name of a run begins its file without a question.
    rig.terminal.keys({c.modeKey}).type(c.typed).keys({"Enter"});
    if (menu) rig.terminal.keys({"y"});
    rig.terminal.keys({"F7"});
    // The A must go into the file under test: a batch file takes it in section 4, a menu in
    // section 1, where the field already is.
    if (!menu) rig.terminal.keys({"Right", "Right", "Right"});
    rig.terminal.type("A").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorOn(rig), -1) << c.typed;
    EXPECT_EQ(rig.row(23), "Could not save " + c.named + "; hit \x11\xC4\xD9 to continue... _")
        << c.typed;
    const std::string reason = rig.row(24);
    // Where a directory is in the way the reason has to name it. For a name with a separator the
    // reason need not give the name, but the checks below still hold.
    if (!c.inTheWay.empty()) {
      EXPECT_NE(reason.find(c.named), std::string::npos) << c.typed << ": " << reason;
    }
    // No other spelling of the name.
    std::string upper = c.named;
    // toupper is defined for the values of unsigned char and EOF alone, so a plain char, which may
    // be negative, is converted first.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // FOO.BAT is in capitals already, so there is no second spelling to look for.
    if (upper != c.named) {
      EXPECT_EQ(reason.find(upper), std::string::npos) << reason;
    }
    // Names are kept padded with blanks, as in "foo     ". Blanks before the dot would show that
    // the padding had got into the file name.
    EXPECT_EQ(reason.find("   ."), std::string::npos) << reason;
  }
}

TEST(OpenMenu, OddMainMenuFilesOpenWithoutHarm) {
  // An empty K_MAIN.DAT has no settings line: it opens as a new MAIN menu.
  TestRig empty;
  test::writeHelp(empty);
  empty.writeBytes("K_MAIN.DAT", "");
  empty.terminal.keys({"F7"}).type("A").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(empty), 0);
  EXPECT_EQ(empty.readBytes("K_MAIN.DAT"), savedMain({menuLine("A", "", "")}));

  // A short settings line gives colour 0 where it is cut: black on black, kept as it is.
  TestRig shortLine;
  // The whole settings line is ".MENU", so origin and colours are missing. The save must write
  // these five characters back and not fill in the default line.
  shortLine.writeBytes("K_MAIN.DAT", ".MENU\r\n");
  shortLine.terminal.keys({"F7"}).type("A").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(shortLine), 0);
  EXPECT_EQ(shortLine.readBytes("K_MAIN.DAT"), savedMain({menuLine("A", "", "")}, ".MENU"));

  // 8-bit bytes, a long line and no line end at the end of the file.
  TestRig odd;
  std::string wide = "\xE9\xFF  \x01" + std::string(200, '\xB0');
  // The three lines end in three ways: CR LF, LF alone and nothing at all. Each must still be read
  // as a line of its own, and the save ends them all alike.
  odd.writeBytes("K_MAIN.DAT", std::string(kNewMainSettingsLine) + "\r\n" + wide + "\nA   X");
  odd.terminal.keys({"F7", "Down"}).type("B").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorOn(odd), 0);
  // The long line is kept as it was; the changed one is written as edited.
  EXPECT_EQ(odd.readBytes("K_MAIN.DAT"), savedMain({wide, menuLine("B", "X", "")}));
}

}  // namespace
}  // namespace orbloft
