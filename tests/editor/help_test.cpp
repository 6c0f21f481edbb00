// The help of F1: the help document's topic texts, the help menu and the topic boxes, and
// the example files shown with two of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/utf8.h"
#include "editor/help_file.h"
#include "editor/help_screen.h"
#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::coloured;
using test::keyNamed;
using test::menuLine;
using test::runEditorOn;
using test::TestRig;
using test::writeMain;

using Lines = std::vector<std::string>;

// A help document of eleven topic texts; topic text t has `lengths[t]` text lines (2 if not
// given) "Line m of t".
Lines helpDocument(std::map<int, int> lengths = {}) {
  Lines lines;
  for (int t = 0; t <= 10; ++t) {
    lines.push_back("....Topic " + std::to_string(t));
    lines.push_back("never shown " + std::to_string(t));
    // `lengths` is a copy, so the lookup cannot change the caller's map. Asking `count` first
    // keeps a given length of 0 apart from a topic that is not listed, which gets 2.
    int n = lengths.count(t) ? lengths[t] : 2;
    for (int m = 1; m <= n; ++m) {
      lines.push_back("...Line " + std::to_string(m) + " of " + std::to_string(t));
    }
    // The empty line ends the topic, so the line after it is read as a title.
    lines.push_back("");
  }
  return lines;
}

// A topic's first line loses four characters and becomes the title, its second is skipped, and the
// rest lose three. A line of three characters or fewer ends the topic: "abc" closes the first one,
// and "x" the second before it has any text, while "12345" still gives "45".
TEST(HelpFile, TopicTextsAreCutIntoTitlesAndShownLines) {
  auto topics = parseHelp({"1234Title one", "hidden", "123shown", "12345", "abc", "    Two",
                           "hidden too", "x", "    Three", "second", "abcd"});
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].title, "Title one");
  EXPECT_EQ(topics[0].lines, (Lines{"shown", "45"}));
  EXPECT_EQ(topics[1].title, "Two");
  EXPECT_TRUE(topics[1].lines.empty());
  EXPECT_EQ(topics[2].lines, (Lines{"d"}));  // the file ended inside the topic text

  EXPECT_TRUE(parseHelp({}).empty());
  auto one = parseHelp({"abc"});  // a title shorter than its hidden columns
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].title, "");
}

// The two limits are tested apart. Twenty topics of a title and one text line would need only 40
// kept lines, so the stop at 16 comes from the number of topics. With 50 text lines to a topic the
// kept lines run out first: 51 and 51 leave 18 of the 120, a title and 17 lines.
TEST(HelpFile, WhatLiesBeyondTheLimitsIsNotRead) {
  Lines many;
  for (int t = 0; t < 20; ++t) many.insert(many.end(), {"    T", "-", "   line", ""});
  EXPECT_EQ(parseHelp(many).size(), 16u);

  Lines long_;
  for (int t = 0; t < 3; ++t) {
    long_.insert(long_.end(), {"    T", "-"});
    for (int m = 0; m < 50; ++m) long_.push_back("   line");
    long_.push_back("");
  }
  auto topics = parseHelp(long_);
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].lines.size(), 50u);
  EXPECT_EQ(topics[1].lines.size(), 50u);
  EXPECT_EQ(topics[2].lines.size(), 17u);  // 3 titles and 117 lines make 120
}

TEST(HelpFile, TheShippedDocumentHoldsTenTopicsWithinTheirBoxes) {
  Files data(ORBLOFT_DATA_DIR);
  auto lines = data.readLines(kHelpFileName);
  ASSERT_TRUE(lines.has_value());
  auto topics = parseHelp(*lines);
  ASSERT_GE(topics.size(), 11u);
  int kept = 0;
  for (size_t t = 0; t < topics.size(); ++t) {
    // The title counts as one kept line beside the text lines; the hidden second line and the line
    // that ends the topic do not count.
    kept += 1 + static_cast<int>(topics[t].lines.size());
    // The menu's keys open topics 0 to 9, so a later topic adds to the total but has no box to
    // fit.
    if (t > 9) continue;
    EXPECT_FALSE(topics[t].title.empty()) << t;
    // A title starts at column 5, so 72 characters end at column 76, which leaves a blank before
    // the border in column 78.
    EXPECT_LE(topics[t].title.size(), 72u) << t;
    EXPECT_FALSE(topics[t].lines.empty()) << t;
    // Topics 6 and 7 have the example files above them, so their boxes start on row 12 instead of
    // 6. A box ends at its top row plus 2 plus its lines: 6 + 2 + 16 and 12 + 2 + 10 both give 24,
    // which leaves row 25 for the prompt.
    EXPECT_LE(topics[t].lines.size(), t == 6 || t == 7 ? 10u : 16u) << t;
    // Text starts at column 4, so 74 characters reach column 77, the last one inside the border.
    for (const auto& line : topics[t].lines) EXPECT_LE(line.size(), 74u) << t << ": " << line;
  }
  EXPECT_LE(kept, kMostHelpLines);
  // The example files: a submenu whose shown lines are entries, a short batch file.
  auto menu = data.readLines("K_EXPL1.DAT");
  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->size(), 25u);
  for (const auto& line : *menu) EXPECT_EQ(characterCount(line), 50u);
  auto batch = data.readLines("K_SS.BAT");
  ASSERT_TRUE(batch.has_value());
  // Eight lines of 27 characters are what fits in rows 4 to 11, columns 53 to 79, above the
  // lowered box.
  EXPECT_LE(batch->size(), 8u);
  for (const auto& line : *batch) EXPECT_LE(characterCount(line), 27u) << line;
}

// An empty optional means that the key opens no topic. X is among these although the menu offers
// it, because it leaves the help.
TEST(HelpMenu, KeysOpenTheirTopicsInEitherCase) {
  struct Case {
    std::string key;
    std::optional<int> topic;
  } const cases[] = {
      {"E", 0}, {"f", 1}, {"1", 2}, {"2", 3},  {"3", 4},  {"4", 5},   {"s", 6},
      {"B", 7}, {"t", 8}, {"M", 9}, {"5", {}}, {"Q", {}}, {"Up", {}}, {"X", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(helpTopicOf(keyNamed(c.key)), c.topic) << c.key;
}

// A rig with a MAIN menu and the help document, its script opening the help.
void intoHelp(TestRig& rig, const Lines& help = helpDocument()) {
  writeMain(rig, {menuLine("A", "X", "Text")});
  rig.writeLines("K_EHELP.DOC", help);
  // F7 goes into the table first, so that a test can see the help being left for menu-name mode.
  // Keys added after this call are read by the help menu.
  rig.terminal.keys({"F7", "F1"});
}

TEST(HelpMenu, F1ShowsTheMenuOverTheTable) {
  TestRig rig;
  intoHelp(rig);
  // F10 is in the list because it would end the editor if the help menu let it through, and the
  // checks below would then not find the menu.
  rig.terminal.keys({"5", "Q", "Up", "F2", "F10"});  // nothing happens
  runEditorOn(rig);
  // The labels replace the table's first row. Section 3 takes 12 + 10 + 13 = 35 columns, 16 to 50;
  // two columns separate it from section 4, whose label starts eight columns in, at column 61.
  EXPECT_EQ(rig.text(4, 1, 79), "#1   SECT #2   " + std::string(12, ' ') + "SECTION #3" +
                                    std::string(13 + 2 + 8, ' ') + "SECTION #4" +
                                    std::string(9, ' '));
  EXPECT_TRUE(coloured(rig, 4, 1, 2, test::kCell));
  EXPECT_TRUE(coloured(rig, 4, 3, 2, test::kGreenOnBlue));
  EXPECT_EQ(rig.text(6, 15, 49),
            "\xDA\xC4 ORB*LOFT Special Editor: HELP (F1) " + std::string(10, '\xC4') + "\xBF");
  EXPECT_EQ(rig.text(8, 18, 36), "E - ORB*LOFT Editor Features Summary");
  EXPECT_EQ(rig.text(12, 18, 43), "2 - Section #2 \"File/*Function\" explanation");
  EXPECT_EQ(rig.text(20, 18, 37), "X - eXit ORB*LOFT Special Editor HELP");
  EXPECT_EQ(rig.text(21, 15, 1), "\xC3");
  EXPECT_EQ(rig.text(22, 18, 18), "ENTER SELECTION: _");
  EXPECT_EQ(rig.text(23, 15, 49), "\xC0" + std::string(47, '\xC4') + "\xD9");
  EXPECT_EQ(rig.row(24), std::string(42, ' ') + "NOTE: eXit HELP to use Function Keys.");
  EXPECT_EQ(rig.row(5), "");
  EXPECT_EQ(rig.speaker.beeps, 0);
}

TEST(HelpMenu, ATopicShowsItsTextInABoxOfItsSize) {
  struct Case {
    const char* what;
    int lines;
    int bottom;
  } const cases[] = {{"no text lines", 0, 8}, {"two", 2, 10}, {"sixteen", 16, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    intoHelp(rig, helpDocument({{3, c.lines}}));
    // The key's digit is not the topic's number: E and F open topics 0 and 1, so "2" opens topic
    // 3, the one given c.lines.
    rig.terminal.keys({"2"});
    runEditorOn(rig);
    EXPECT_EQ(rig.text(6, 2, 12), "\xDA\xC4 Topic 3 \xC4") << c.what;
    EXPECT_EQ(rig.text(6, 78, 1), "\xBF") << c.what;
    // The row under the top border stays blank, so text line m is on row 7 + m and the bottom
    // border on row 8 + c.lines.
    EXPECT_EQ(rig.row(7), " \xB3" + std::string(75, ' ') + "\xB3") << c.what;
    for (int m = 1; m <= c.lines; ++m) {
      std::string line = "Line " + std::to_string(m) + " of 3 ";
      EXPECT_EQ(rig.text(7 + m, 4, static_cast<int>(line.size())), line) << c.what;
    }
    EXPECT_EQ(rig.text(c.bottom, 2, 2), "\xC0\xC4") << c.what;
    EXPECT_EQ(rig.text(c.bottom + 1, 3, 23), "Hit \x11\xC4\xD9 to continue..._") << c.what;
    // The second line of a topic in the document must not reach the screen.
    EXPECT_EQ(rig.screen.rowText(c.bottom + 1).find("never"), std::string::npos);
  }
  // After Enter the menu is back, and the function-key bar under a long topic too.
  TestRig back;
  // With sixteen lines the prompt lands on row 25, over the function-key bar, so the bar has to be
  // drawn again when the topic closes.
  intoHelp(back, helpDocument({{3, 16}}));
  back.terminal.keys({"2", "x", "Enter"});  // only Enter or Esc ends the topic
  runEditorOn(back);
  EXPECT_EQ(back.text(22, 18, 18), "ENTER SELECTION: _");
  EXPECT_EQ(back.row(24), std::string(42, ' ') + "NOTE: eXit HELP to use Function Keys.");
  EXPECT_EQ(back.row(25),
            "F1-HELP F2-MENU F3-LOCTN F4-COLOR        F6-FILE F7-TEXT F8-ADD F9-DEL F10-EXIT");
  // The topic's box spans columns 2 to 78, the menu's only 15 to 63. Blanks up to column 14 show
  // that the wider box was cleared and not just drawn over.
  EXPECT_EQ(back.row(7), std::string(14, ' ') + "\xB3" + std::string(47, ' ') + "\xB3");
}

TEST(HelpMenu, ATopicTheDocumentDoesNotHoldShowsAnEmptyBox) {
  TestRig rig;
  intoHelp(rig, {"    Only one", "-", "   text", ""});
  rig.terminal.keys({"M"});
  // M asks for topic 9 of a document with one topic. The box then has an empty title and no text
  // rows, so its bottom border is on row 8.
  runEditorOn(rig);
  EXPECT_EQ(rig.text(6, 2, 4), "\xDA\xC4  ");
  EXPECT_EQ(rig.text(8, 2, 1), "\xC0");
  EXPECT_EQ(rig.text(9, 3, 4), "Hit ");
}

TEST(HelpMenu, XEscAndEnterLeaveForTheTable) {
  for (std::string_view key : {"X", "x", "Esc", "Enter"}) {
    TestRig rig;
    intoHelp(rig);
    rig.terminal.keys({key});
    runEditorOn(rig);
    // The entry has to come back on row 4, where the help had put the section labels.
    EXPECT_EQ(rig.text(4, 1, 20), menuLine("A", "X", "Text").substr(0, 20)) << key;
    EXPECT_TRUE(coloured(rig, 4, 3, 2, test::kGreenOnBlue)) << key;
    EXPECT_EQ(rig.row(6), "") << key;
    EXPECT_EQ(rig.row(24), "") << key;
    EXPECT_EQ(rig.text(14, 53, 27), "ARROWS LOCATE BLINKING TEXT") << key;
    EXPECT_EQ(rig.row(23), test::kEntryPrompt) << key;
    EXPECT_TRUE(coloured(rig, 2, 31, 6, test::kBlinkingCell)) << key;  // menu-name mode
  }
}

TEST(HelpMenu, AMissingDocumentIsReportedOnceAndF1IsIgnoredAfterwards) {
  TestRig rig;
  writeMain(rig, {});
  rig.terminal.keys({"F1"});
  runEditorOn(rig);
  EXPECT_EQ(rig.speaker.beeps, 1);
  EXPECT_EQ(
      rig.row(23),
      "Help file not found; orbloft init copies it here.  Press \x11\xC4\xD9 to continue... _");
  EXPECT_TRUE(coloured(rig, 23, 1, 74, kPlainColours));
  // Column 77 holds the "_" that ends the message, which has a colour of its own.
  EXPECT_EQ(test::colourAt(rig, 23, 77), (ColourPair{31, kBlack}));

  TestRig after;
  writeMain(after, {});
  // Esc closes the message, and A and B are typed into one entry with the second F1 between them.
  // Still only one beep is counted, so that F1 gives no message either.
  after.terminal.keys({"F1", "Esc", "F7", "A", "F1", "B", "Enter"});
  runEditorOn(after);
  EXPECT_EQ(after.speaker.beeps, 1);
  EXPECT_EQ(after.text(4, 1, 2), "AB");  // F1 did not even drop the entry
}

TEST(HelpMenu, AFirstStartWithoutMainMenuLoadsTheHelp) {
  TestRig missing;  // neither K_MAIN.DAT nor the help: the message, then the new menu
  missing.terminal.keys({"F7", "Enter"});
  EXPECT_EQ(runEditorOn(missing), -1);
  EXPECT_EQ(missing.speaker.beeps, 1);
  EXPECT_EQ(missing.row(23), test::kEntryPrompt);
  EXPECT_EQ(missing.text(2, 31, 6), "MAIN  ");

  TestRig found;
  found.writeLines("K_EHELP.DOC", helpDocument());
  found.terminal.keys({"F1", "E"});
  runEditorOn(found);
  EXPECT_EQ(found.text(6, 2, 12), "\xDA\xC4 Topic 0 \xC4");
}

TEST(Examples, TheExampleFilesShowAboveTheirTopics) {
  Lines menu;
  for (int n = 1; n <= 25; ++n) {
    menu.push_back(menuLine(n == 3 ? "" : std::to_string(n % 10), "FN" + std::to_string(n),
                            "Line " + std::to_string(n)));
  }
  Lines batch;
  for (int n = 1; n <= 8; ++n)
    batch.push_back("echo batch line " + std::to_string(n) + " of eight");
  TestRig rig;
  // Topic 7 gets ten lines, the most that fit under the examples, which puts its bottom border on
  // row 24.
  intoHelp(rig, helpDocument({{7, 10}}));
  rig.writeLines("K_EXPL1.DAT", menu);
  rig.writeLines("K_SS.BAT", batch);
  rig.terminal.keys({"b"});
  runEditorOn(rig);
  EXPECT_EQ(rig.text(2, 31, 6), "EXPL1 ");
  EXPECT_EQ(rig.text(2, 70, 8), "K_SS    ");
  const int shown[] = {1, 3, 4, 5, 6, 7, 9};
  for (int e = 0; e < 7; ++e) {
    std::string n = std::to_string(shown[e]);
    EXPECT_EQ(rig.text(e + 4, 5, 9), "FN" + n + std::string(7 - n.size(), ' ')) << e;
    EXPECT_TRUE(coloured(rig, e + 4, 16, 35, test::kCell)) << e;
  }
  EXPECT_EQ(rig.text(5, 1, 2), "  ");  // line 3 has no key: its "." shows as a blank
  EXPECT_EQ(rig.text(4, 53, 27), "echo batch line 1 of eight ");
  // The eighth batch line is on row 11, one row below the last entry, and so the topic's box
  // cannot start above row 12.
  EXPECT_EQ(rig.text(11, 53, 27), "echo batch line 8 of eight ");
  EXPECT_EQ(rig.text(12, 2, 10), "\xDA\xC4 Topic 7");  // the box six rows lower
  EXPECT_EQ(rig.text(24, 2, 1), "\xC0");

  // Topic S shows the menu only; leaving the help gives the names back.
  TestRig menuOnly;
  intoHelp(menuOnly);
  menuOnly.writeLines("K_EXPL1.DAT", menu);
  menuOnly.writeLines("K_SS.BAT", batch);
  menuOnly.terminal.keys({"S"});
  runEditorOn(menuOnly);
  // K_SS.BAT exists here too, so the blank name shows that the topic decides whether it is
  // displayed, not the file.
  EXPECT_EQ(menuOnly.text(2, 70, 8), std::string(8, ' '));
  EXPECT_EQ(menuOnly.text(4, 53, 27), "        SECTION #4         ");
  TestRig left;
  intoHelp(left);
  left.writeLines("K_EXPL1.DAT", menu);
  // Enter closes the topic and goes back to the help menu; it takes the X to leave the help.
  left.terminal.keys({"S", "Enter", "X"});
  runEditorOn(left);
  EXPECT_EQ(left.text(2, 31, 6), "MAIN  ");
  EXPECT_EQ(left.text(4, 1, 20), menuLine("A", "X", "Text").substr(0, 20));
}

TEST(Examples, MissingOrShortExampleFilesStopTheShowingQuietly) {
  TestRig missing;
  intoHelp(missing);
  missing.terminal.keys({"B"});
  runEditorOn(missing);
  EXPECT_EQ(missing.text(4, 1, 2), "#1");  // the labels stay
  for (int row = 5; row <= 11; ++row) EXPECT_EQ(missing.row(row), "") << row;
  EXPECT_EQ(missing.text(2, 31, 6), "MAIN  ");
  // The box stays on its lower row even when there is nothing to show above it.
  EXPECT_EQ(missing.text(12, 2, 10), "\xDA\xC4 Topic 7");

  TestRig shortMenu;
  intoHelp(shortMenu);
  shortMenu.writeLines("K_EXPL1.DAT", {menuLine("A", "ONE", ""), menuLine("B", "TWO", ""),
                                       menuLine("C", "THREE", "")});
  shortMenu.writeLines("K_SS.BAT", {"echo"});
  shortMenu.terminal.keys({"B"});
  runEditorOn(shortMenu);
  EXPECT_EQ(shortMenu.text(4, 5, 3), "ONE");
  EXPECT_EQ(shortMenu.text(5, 5, 5), "THREE");
  EXPECT_EQ(shortMenu.row(6), "");
  // A submenu that ends early stops the showing before the batch file's turn, although K_SS.BAT is
  // there.
  EXPECT_EQ(shortMenu.text(2, 70, 8), std::string(8, ' '));  // the batch file not shown
}

TEST(Examples, TheShippedHelpShowsEveryTopic) {
  // The keys stand in the order of their topics, 0 to 9.
  for (char key : std::string("EF1234SBTM")) {
    TestRig rig;
    writeMain(rig, {});
    for (auto name : {"K_EHELP.DOC", "K_EXPL1.DAT", "K_SS.BAT"}) {
      std::filesystem::copy_file(std::filesystem::path(ORBLOFT_DATA_DIR) / name,
                                 rig.dir.path() / name);
    }
    rig.terminal.keys({"F1"}).press(Key::character(static_cast<uint8_t>(key)));
    runEditorOn(rig);
    // Only S and B show example files, so only their boxes start six rows lower.
    int top = key == 'S' || key == 'B' ? 12 : 6;
    EXPECT_EQ(rig.text(top, 2, 3), "\xDA\xC4 ") << key;
    EXPECT_NE(rig.text(top + 2, 4, 10), std::string(10, ' ')) << key;  // its first line
    if (top == 12) {
      EXPECT_EQ(rig.text(2, 31, 6), "EXPL1 ") << key;
    }
  }
}

}  // namespace
}  // namespace orbloft
