// Text mode: storing into the blinking field, the moves, F8 and F9, and the changed flags.
#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::coloured;
using test::crlf;
using test::kBlinkingCell;
using test::kCell;
using test::kMenuSaveQuestion;
using test::menuLine;
using test::runEditorOn;
using test::savedEntries;
using test::TestRig;
using test::writeMain;

// K_MAIN.DAT with rows "A0" ... of key An, function Fn and text Tn.
std::vector<std::string> numberedEntries(int rows) {
  std::vector<std::string> entries;
  for (int r = 0; r < rows; ++r) {
    std::string n = std::to_string(r);
    entries.push_back(menuLine(std::string(1, static_cast<char>('A' + r)), "F" + n, "T" + n));
  }
  return entries;
}

// The saved K_MAIN.DAT of these 25 entry lines.
std::string savedMainOf(const std::vector<std::string>& entries) {
  std::vector<std::string> lines{std::string(kNewMainSettingsLine)};
  lines.insert(lines.end(), entries.begin(), entries.end());
  return crlf(lines);
}

TEST(TextMode, AnEntryReplacesTheWholeFieldCutToItsWidth) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "GAMES", "A long text for the games")});
  rig.terminal.keys({"F7", "Right", "Right", "X", "Enter", "Left"}).type("%23456789012");
  rig.terminal.keys({"Enter"});
  runEditorOn(rig);
  EXPECT_EQ(rig.text(4, 16, 35), "X" + std::string(34, ' '));
  EXPECT_EQ(rig.text(4, 5, 9), "%23456789");
  EXPECT_TRUE(coloured(rig, 4, 5, 9, kBlinkingCell));  // it blinks with its new content
  EXPECT_TRUE(coloured(rig, 4, 16, 35, kCell));
  EXPECT_EQ(rig.row(23), test::kEntryPrompt);
}

TEST(TextMode, APlainCommandTakesEightCharactersAndSaysWhyNotNine) {
  // Typed into section 2 of row 0, then Enter: what the field holds, and the beeps.
  struct Case {
    std::string typed;
    std::string stored;
    int beeps;
  } const cases[] = {
      {"sleep 150", "sleep 15 ", 1},
      {"rm -rf /tmp/x", "rm -rf / ", 5},
      {"touch ab", "touch ab ", 0},
      {" ls -l /x", " ls -l / ", 1},  // a blank first character is a command too
      {"%sleep150", "%sleep150", 0},  // the others keep the field's 9
      {"!sleep150", "!sleep150", 0},
      {"&MENUNAME", "&MENUNAME", 0},
      {"@APTAPTAP", "@APTAPTAP", 0},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    rig.terminal.keys({"F7", "Right"}).type(c.typed);
    std::string reason;
    rig.terminal.then([&] { reason = rig.row(24); });
    rig.terminal.keys({"Enter"});
    std::string after;  // the reason row after the next key
    rig.terminal.then([&] { after = rig.row(24); });
    runEditorOn(rig);
    EXPECT_EQ(rig.text(4, 5, 9), c.stored) << c.typed;
    EXPECT_EQ(rig.speaker.beeps, c.beeps) << c.typed;
    EXPECT_EQ(reason,
              c.beeps ? "A command holds 8 characters; a longer one goes in a batch file" : "")
        << c.typed;
    EXPECT_EQ(after, "") << c.typed;
  }
  // Typed into section 3, the same text is taken whole.
  TestRig text;
  writeMain(text, {});
  text.terminal.keys({"F7", "Right", "Right"}).type("sleep 150").keys({"Enter"});
  runEditorOn(text);
  EXPECT_EQ(text.text(4, 16, 9), "sleep 150");
  EXPECT_EQ(text.speaker.beeps, 0);
}

TEST(TextMode, AMoveStoresWhatWasTypedAndAMoveAtTheEdgeDropsIt) {
  struct Case {
    const char* what;
    std::vector<std::string_view> keys;  // after F7 in row 0, section 1
    int row;                             // where the blinking field is then (screen row)
    int column;
    std::vector<std::string> rows;  // the rows of sections 1 to 3 then, from row 0
    bool changed;
  } const cases[] = {
      {"AB then Down", {"A", "B", "Down"}, 5, 1, {menuLine("AB", "", "")}, true},
      {"nothing then Down", {"Down"}, 5, 1, {}, false},
      {"AB then Up on row 0", {"A", "B", "Up"}, 4, 1, {}, false},
      {"AB then Left in section 1", {"A", "B", "Left"}, 4, 1, {}, false},
      {"typed and taken back, then Right", {"A", "Backspace", "Right"}, 4, 5, {}, false},
      {"PgDn then X then PgUp",
       {"PgDn", "X", "PgUp"},
       4,
       1,
       {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
        menuLine("X", "", "")},
       true},
      {"Z then PgDn twice", {"PgDn", "Z", "PgDn"}, 22, 1, {}, false},
      {"Right three times, Right again with text",
       {"Right", "Right", "Right", "Q", "Right"},
       4,
       53,
       {},
       false},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    rig.terminal.keys({"F7"});
    for (auto key : c.keys) rig.terminal.keys({key});
    rig.terminal.keys({"F10"});
    int status = runEditorOn(rig);
    EXPECT_EQ(status, c.changed ? -1 : 0) << c.what;
    if (!c.changed) continue;
    EXPECT_EQ(rig.row(23), kMenuSaveQuestion + " _") << c.what;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      if (c.rows[r].empty()) continue;
      EXPECT_EQ(rig.text(static_cast<int>(r) + 4, 1, 50), c.rows[r]) << c.what << " " << r;
    }
    EXPECT_TRUE(coloured(rig, c.row, c.column, 2, kBlinkingCell)) << c.what;
  }
  // Where the field cannot move, what was typed goes from the prompt line too.
  TestRig edge;
  writeMain(edge, {});
  edge.terminal.keys({"F7", "A", "B", "Up"});
  runEditorOn(edge);
  EXPECT_EQ(edge.row(23), test::kEntryPrompt);
  EXPECT_TRUE(coloured(edge, 4, 1, 2, kBlinkingCell));
}

TEST(TextMode, Section4ShowsItsRowsUnderTheSummaryAndGivesThemBackOnLeft) {
  TestRig rig;
  writeMain(rig, {});
  std::vector<std::string> batch;
  for (int r = 0; r < 19; ++r) batch.push_back("line " + std::to_string(r));
  rig.writeLines("B.BAT", batch);
  rig.terminal.keys({"F6", "B", "Enter", "F7"});  // the summary covers rows 10 to 18
  rig.terminal.keys({"Right", "Right", "Right"});
  runEditorOn(rig);
  for (int r = 10; r < 19; ++r) {
    EXPECT_EQ(rig.text(r + 4, 53, 27), "line " + std::to_string(r) + std::string(20, ' ')) << r;
    EXPECT_TRUE(coloured(rig, r + 4, 53, 27, kCell)) << r;
  }
  TestRig back;
  writeMain(back, {});
  back.writeLines("B.BAT", batch);
  back.terminal.keys({"F6", "B", "Enter", "F7", "Right", "Right", "Right", "Left"});
  runEditorOn(back);
  EXPECT_EQ(back.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT");
  EXPECT_EQ(back.text(22, 53, 27), " @QUIT - QUIT ORB*LOFT     ");
  EXPECT_EQ(back.text(13, 53, 27), "line 9" + std::string(21, ' '));
}

TEST(TextMode, F8PushesRowsIntoTheOverflowAndF9BringsThemBack) {
  // F8 on row 18 pushes row 18 into overflow row 19; F9 on row 0 brings it back to row 18.
  TestRig shown;
  writeMain(shown, numberedEntries(19));
  shown.terminal.keys({"F7", "PgDn", "F8"});
  runEditorOn(shown);
  EXPECT_EQ(shown.text(22, 1, 2), "\x0F\x0F");  // the blank row, blinking
  EXPECT_EQ(shown.text(22, 5, 9), std::string(9, ' '));
  TestRig back;
  writeMain(back, numberedEntries(19));
  back.terminal.keys({"F7", "PgDn", "F8", "PgUp", "F9"});
  runEditorOn(back);
  EXPECT_EQ(back.text(22, 1, 50), menuLine("S", "F18", "T18"));
  EXPECT_EQ(back.text(4, 1, 50), menuLine("B", "F1", "T1"));

  TestRig rig;
  writeMain(rig, numberedEntries(19));
  rig.terminal.keys({"F7", "PgDn", "F8", "PgUp", "F9", "F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  std::vector<std::string> expected = numberedEntries(19);
  expected.erase(expected.begin());
  expected.insert(expected.end() - 1, test::kBlankLine);  // the row F8 made, moved up
  for (int r = 19; r < 24; ++r) expected.push_back(test::kEmptyLine);
  expected.push_back(test::kBlankLine);  // row 24, blanked by F9
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), savedMainOf(expected));
}

TEST(TextMode, ARowPushedPastRow24IsKeptAndComesBack) {
  TestRig rig;
  writeMain(rig, numberedEntries(19));
  rig.terminal.keys({"F7"});
  for (int n = 0; n < 7; ++n) rig.terminal.keys({"F8"});  // S, the old row 18, goes in the 7th
  for (int n = 0; n < 7; ++n) rig.terminal.keys({"F9"});
  rig.terminal.keys({"F10", "y"});
  EXPECT_EQ(runEditorOn(rig), 0);
  // A ... R came back from the overflow rows, S from past the table.
  std::vector<std::string> expected = numberedEntries(19);
  for (int r = 19; r < 25; ++r) expected.push_back(test::kBlankLine);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), savedMainOf(expected));
}

TEST(TextMode, Section4MarksTheBatchFileOnlyOnceABatchNameWasEntered) {
  TestRig before;
  writeMain(before, {});
  before.terminal.keys({"F7", "Right", "Right", "Right"}).type("echo");
  before.terminal.keys({"Enter", "F8", "F9", "F10"});
  EXPECT_EQ(runEditorOn(before), 0);  // nothing to save

  // An Enter, F8 or F9 that changes nothing still marks the file.
  for (std::string_view key : {"F8", "F9"}) {
    TestRig after;
    writeMain(after, {});
    after.writeLines("B.BAT", {"echo"});
    after.terminal.keys({"F6", "B", "Enter", "F7", "Right", "Right", "Right", key, "F10"});
    EXPECT_EQ(runEditorOn(after), -1) << key;
    EXPECT_EQ(after.row(23), test::kBatchSaveQuestion + " _") << key;
  }
  TestRig same;
  writeMain(same, {menuLine("A", "", "")});
  same.terminal.keys({"F7", "A", "Enter", "F10"});
  EXPECT_EQ(runEditorOn(same), -1);
  EXPECT_EQ(same.row(23), kMenuSaveQuestion + " _");
}

TEST(TextMode, FunctionKeysTakeEffectInTheMiddleOfAnEntry) {
  TestRig rig;
  writeMain(rig, {});
  rig.terminal.keys({"F7", "A", "F5", "B"});  // F5 does nothing: the entry goes on
  rig.terminal.keys({"F2", "C", "Enter"});    // F2 drops AB and takes the menu name C
  runEditorOn(rig);
  EXPECT_EQ(rig.text(2, 31, 6), "C     ");
  EXPECT_EQ(rig.text(23, 1, 23), "Do you want to start th");

  TestRig entered;
  writeMain(entered, {});
  entered.terminal.keys({"F7", "A", "F5", "B", "Enter"});
  runEditorOn(entered);
  EXPECT_EQ(entered.text(4, 1, 2), "AB");
}

}  // namespace
}  // namespace orbloft
