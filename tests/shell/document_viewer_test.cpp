/*
 * Scripted keys are played to the instructions viewer against a test rig, and the tests then read
 * the rig's screen, border and printer. The usual order is to write K_MENU.DOC, queue the keys,
 * run the viewer and look at what it left. How the run ended matters as much as the picture:
 * kScriptSpent means the viewer was still waiting when the keys ran out, kReturned that it left by
 * itself. The last test goes through the whole shell instead, to cover the way from the menu and
 * back.
 */
#include "shell/document_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft {
namespace {

using test::Ended;
using test::numberedLines;
using test::runScreen;
using test::shellStateFor;
using test::TestRig;

// Comes to 44 characters with the arrow as one, which is why the tests read row 25 from column 36
// for a length of 44. A change of wording here changes that length in those checks too.
const std::string kCommandLine =
    std::string("Commands: ") + kDownArrow + ", PgDn, F1 to print, Esc to exit.";

// Runs the viewer over the rig's K_MENU.DOC until it ends or the script is spent.
Ended view(TestRig& rig, ShellState& state) {
  return runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); });
}

// The first `count` rows hold "line first" ... one line each.
void expectLinesFrom(const TestRig& rig, int first, int count, const char* what) {
  for (int r = 1; r <= count; ++r) {
    EXPECT_EQ(rig.row(r), "line " + std::to_string(first + r - 1)) << what << ", row " << r;
  }
}

TEST(DocumentViewer, PagesOfTwentyThreeLinesUnderTheCommandLine) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  rig.writeLines("K_MENU.DOC", numberedLines(50));
  rig.terminal.keys({"F2", "x", "Up", "PgUp", "Alt-M"});  // all ignored
  EXPECT_EQ(view(rig, state), Ended::kScriptSpent);
  expectLinesFrom(rig, 1, 23, "page 1");
  // Row 24 stays blank between the 23 lines of text and the command line on row 25.
  EXPECT_EQ(rig.row(24), "");
  EXPECT_EQ(rig.row(25), std::string(35, ' ') + kCommandLine);
  EXPECT_EQ(rig.screen.cell(25, 36), (Cell{'C', bright(kCyan), kRed}));
  EXPECT_EQ(rig.screen.cell(1, 1), (Cell{'l', kCyan, kRed}));
  EXPECT_EQ(rig.screen.cell(20, 70), (Cell{' ', kCyan, kRed}));
  EXPECT_EQ(rig.screen.border(), kRed);
}

TEST(DocumentViewer, EnterAndPgDnTurnThePage) {
  struct Case {
    std::vector<std::string> keys;
    int firstLine;
    int linesShown;
  } const cases[] = {
      {{"Enter"}, 24, 23},
      {{"PgDn"}, 24, 23},
      {{"Enter", "PgDn"}, 47, 4},
      {{"Down", "Enter"}, 25, 23},  // a page goes on from the last line read
  };
  for (const auto& c : cases) {
    std::string pressed;
    for (const auto& key : c.keys) pressed += key + " ";
    // The row checks name just the last key pressed; the trace adds the whole sequence to a
    // failure.
    SCOPED_TRACE(pressed);
    TestRig rig;
    ShellState state = shellStateFor(rig);
    rig.writeLines("K_MENU.DOC", numberedLines(50));
    for (const auto& key : c.keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(view(rig, state), Ended::kScriptSpent);
    expectLinesFrom(rig, c.firstLine, c.linesShown, c.keys.back().c_str());
    // The row below the last line must be blank. After a short last page this is row 5, which held
    // text on the page before, so leftovers of that page would show up here.
    EXPECT_EQ(rig.row(c.linesShown + 1), "");
    EXPECT_EQ(rig.text(25, 36, 44), kCommandLine);
  }
}

// Up goes back a line, PgUp a page, Home to the first page and End to the last: the page of
// the document's last 23 lines.
TEST(DocumentViewer, UpPgUpHomeAndEndGoBackAndToTheEnds) {
  struct Case {
    std::vector<std::string> keys;
    int lines;  // of the document
    int firstLine;
    int linesShown;
  } const cases[] = {
      {{"Up"}, 100, 1, 23},
      {{"PgUp"}, 100, 1, 23},
      {{"Home"}, 100, 1, 23},
      {{"Enter", "PgUp"}, 100, 1, 23},
      {{"Enter", "Enter", "PgUp"}, 100, 24, 23},
      {{"Down", "Down", "Up"}, 100, 2, 23},
      {{"Enter", "Up"}, 100, 23, 23},
      {{"Enter", "Down", "PgUp"}, 100, 2, 23},
      {{"Enter", "Enter", "Home"}, 100, 1, 23},
      {{"End"}, 100, 78, 23},
      {{"End", "End"}, 100, 78, 23},
      {{"End", "Up"}, 100, 77, 23},
      {{"End", "Up", "Enter"}, 100, 100, 1},  // the next page goes on from the last line read
      {{"End", "PgUp", "PgUp"}, 100, 32, 23},
      {{"End", "Home"}, 100, 1, 23},
      {{"Enter", "End", "Down"}, 30, 8, 23},
      {{"End"}, 10, 1, 10},
      {{"Enter", "Enter", "PgUp", "PgUp", "PgUp", "PgUp"}, 60, 1, 23},
  };
  for (const auto& c : cases) {
    std::string pressed;
    for (const auto& key : c.keys) pressed += key + " ";
    SCOPED_TRACE(pressed + "on " + std::to_string(c.lines) + " lines");
    TestRig rig;
    ShellState state = shellStateFor(rig);
    rig.writeLines("K_MENU.DOC", numberedLines(c.lines));
    for (const auto& key : c.keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(view(rig, state), Ended::kScriptSpent);
    expectLinesFrom(rig, c.firstLine, c.linesShown, c.keys.back().c_str());
    EXPECT_EQ(rig.row(c.linesShown + 1), "");
    EXPECT_EQ(rig.text(25, 36, 44), kCommandLine);
  }

  // End, then Enter leaves the viewer as at the end of the document; F1 after PgUp comes
  // back to the page that was shown.
  TestRig atEnd;
  ShellState state = shellStateFor(atEnd);
  atEnd.writeLines("K_MENU.DOC", numberedLines(100));
  atEnd.terminal.keys({"End", "Enter"});
  EXPECT_EQ(view(atEnd, state), Ended::kReturned);

  TestRig printed;
  printed.writeLines("K_MENU.DOC", numberedLines(100));
  printed.terminal.keys({"Enter", "Enter", "PgUp", "F1", "n", "Enter", "Enter"});
  EXPECT_EQ(view(printed, state), Ended::kScriptSpent);
  expectLinesFrom(printed, 24, 23, "printed after PgUp");
  // More lines than the document's 100 go to the printer, so the count covers the printed output
  // as a whole and not just the text.
  EXPECT_EQ(printed.printer.lines.size(), 132u);
}

TEST(DocumentViewer, LeavingAtTheEndAndWithEsc) {
  struct Case {
    const char* what;
    int lines;
    std::vector<std::string> keys;
  } const cases[] = {
      {"Enter on a document of one page", 23, {"Enter"}},
      {"PgDn on a document of one page", 5, {"PgDn"}},
      {"Esc on the first of several pages", 60, {"Esc"}},
      {"Down past the end does nothing, then Enter leaves", 24, {"Down", "Down", "Down", "Enter"}},
      {"Enter on the last page", 30, {"Enter", "Enter"}},
  };
  for (const auto& c : cases) {
    TestRig rig;
    ShellState state = shellStateFor(rig);
    rig.writeLines("K_MENU.DOC", numberedLines(c.lines));
    for (const auto& key : c.keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(view(rig, state), Ended::kReturned) << c.what;
  }
}

TEST(DocumentViewer, DownScrollsOneLineAndKeepsRow25) {
  // With 27 lines the last full view starts at 27 - 22 = 5. Four Downs reach it, and six must stop
  // there too.
  struct Case {
    int downs;
    int firstLine;
  } const cases[] = {{1, 2}, {3, 4}, {4, 5}, {6, 5}};  // line 27 is the last
  for (const auto& c : cases) {
    TestRig rig;
    ShellState state = shellStateFor(rig);
    rig.writeLines("K_MENU.DOC", numberedLines(27));
    for (int i = 0; i < c.downs; ++i) rig.terminal.keys({"Down"});
    view(rig, state);
    expectLinesFrom(rig, c.firstLine, 23, "Down arrows");
    // A scroll must move rows 1 to 23 alone: the line leaving or entering the view may not spill
    // into row 24, and row 25 must stay put.
    EXPECT_EQ(rig.row(24), "") << c.downs;
    EXPECT_EQ(rig.text(25, 36, 44), kCommandLine) << c.downs;
  }
}

TEST(DocumentViewer, AwkwardDocuments) {
  // 169 characters, which wrap into rows of 80, 80 and 9. The change from a to b at column 80
  // shows that no character is lost or doubled at the first break.
  const std::string longLine = std::string(79, 'a') + std::string(90, 'b');
  struct Case {
    const char* what;
    std::string bytes;
    // A closing empty string checks that nothing is drawn below the text. For tabs, b lands in
    // column 9 and the two tabs after it pass column 17 to put c in column 25.
    std::vector<std::string> rows;  // rows 1, 2, ... as shown
  } const cases[] = {
      {"an empty file shows only the command line", "", {""}},
      {"no line end after the last line", "one\r\ntwo", {"one", "two", ""}},
      {"lone line feeds end lines too", "one\ntwo\n", {"one", "two", ""}},
      {"a long line goes on at the next rows",
       longLine + "\r\nnext\r\n",
       {std::string(79, 'a') + "b", std::string(80, 'b'), std::string(9, 'b'), "next"}},
      {"a line of exactly 80 characters leaves an empty row",
       std::string(80, 'c') + "\r\nd\r\n",
       {std::string(80, 'c'), "", "d"}},
      {"tabs go to the next stop of eight",
       "a\tb\t\tc\r\n\tx\r\n",
       {"a       b               c", "        x"}},
      {"control and 8-bit bytes are drawn as they are",
       "\x01\x07\x1B\xB0\xDB\xFE\r\n",
       {"\x01\x07\x1B\xB0\xDB\xFE"}},
      {"a Ctrl-Z ends the document", "one\r\n\x1Atwo\r\n", {"one", ""}},
  };
  for (const auto& c : cases) {
    TestRig rig;
    ShellState state = shellStateFor(rig);
    rig.writeBytes("K_MENU.DOC", c.bytes);
    EXPECT_EQ(view(rig, state), Ended::kScriptSpent) << c.what;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(rig.row(static_cast<int>(r) + 1), c.rows[r]) << c.what << ", row " << r + 1;
    }
    EXPECT_EQ(rig.text(25, 36, 44), kCommandLine) << c.what;
  }
}

TEST(DocumentViewer, AMissingDocumentSaysSoAndWaitsForEnterOrEsc) {
  for (const char* leave : {"Enter", "Esc"}) {
    TestRig rig;
    rig.clock.set(1988, 5, 17, 14, 29, 50);
    ShellState state = shellStateFor(rig);
    // Neither key leaves the message. The pause takes the clock from 14:29:50 to 14:30:10, so the
    // clock line must change to 2:30 while the viewer waits.
    rig.terminal.keys({"x", "F1"}).pause(std::chrono::seconds(20));
    EXPECT_EQ(view(rig, state), Ended::kScriptSpent);
    EXPECT_EQ(rig.row(5),
              "    THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS MISSING OR CANNOT BE READ...");
    EXPECT_EQ(rig.row(25), std::string("  Hit ") + std::string(kEnterSymbol) +
                               " or Esc to return to the menu...");
    EXPECT_EQ(rig.screen.cell(5, 5), (Cell{'T', kCyan, kRed}));
    EXPECT_EQ(rig.text(1, 56, 22), "TUESDAY  5/17  2:30 PM");  // the clock line runs
    rig.terminal.press(test::keyNamed(leave));
    // A second run with the same state and the file still absent; now the one new key must end it.
    EXPECT_EQ(view(rig, state), Ended::kReturned) << leave;
  }
}

TEST(DocumentViewer, ADocumentThatCannotBeReadWholeIsNotShown) {
  const std::string missing =
      "    THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS MISSING OR CANNOT BE READ...";
  struct Case {
    const char* what;
    // Puts the awkward file in place before the viewer runs. A FIFO without a writer can block
    // whoever opens it, and /dev/zero never comes to an end, so a viewer that simply read to the
    // end of the file would hang here.
    std::function<void(const TestRig&)> make;
    std::string row5;
  } const cases[] = {
      {"a FIFO",
       [](const TestRig& rig) { ::mkfifo((rig.dir.path() / "K_MENU.DOC").c_str(), 0644); },
       missing},
      {"a link to /dev/zero",
       [](const TestRig& rig) {
         std::filesystem::create_symlink("/dev/zero", rig.dir.path() / "K_MENU.DOC");
       },
       missing},
      {"more bytes than any document has",
       [](const TestRig& rig) {
         rig.writeBytes("K_MENU.DOC", std::string(kDocumentLimits.bytes + 1, 'x'));
       },
       "    THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS DAMAGED: IT IS TOO LARGE TO READ..."},
      {"more lines than any document has",
       [](const TestRig& rig) {
         // One byte per line, so it is the count of lines that goes over its limit, by one.
         rig.writeBytes("K_MENU.DOC", std::string(kDocumentLimits.lines + 1, '\n'));
       },
       "    THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS DAMAGED: IT IS TOO LARGE TO READ..."},
  };
  for (const auto& c : cases) {
    TestRig rig;
    c.make(rig);
    ShellState state = shellStateFor(rig);
    rig.terminal.keys({"F1"});
    EXPECT_EQ(view(rig, state), Ended::kScriptSpent) << c.what;
    EXPECT_EQ(rig.row(5), c.row5) << c.what;
    // F1 was pressed on the message, and with no document shown nothing may reach the printer.
    EXPECT_TRUE(rig.printer.lines.empty()) << c.what;
  }
  // Exactly as many lines as the limit is a whole document.
  TestRig rig;
  rig.writeBytes("K_MENU.DOC", std::string(kDocumentLimits.lines, '\n'));
  ShellState state = shellStateFor(rig);
  EXPECT_EQ(view(rig, state), Ended::kScriptSpent);
  EXPECT_EQ(rig.text(25, 36, 44), kCommandLine);
}

TEST(DocumentViewer, FromTheMenuAndBackInTheMenuColours) {
  TestRig rig;
  test::writeDocumentsMenu(rig);
  rig.writeLines("K_MENU.DOC", numberedLines(3));
  rig.terminal.keys({"F1"});
  test::runShellOn(rig);
  EXPECT_EQ(rig.row(1), "line 1");
  EXPECT_EQ(rig.screen.cell(1, 1), (Cell{'l', kCyan, kRed}));  // a new file's colours

  // Esc leaves; so does Esc at a print question, which unwinds from deeper down.
  for (auto leave : {std::vector<std::string>{"Esc"}, {"F1", "Esc"}, {"F1", "n", "Esc"}}) {
    TestRig again;
    test::writeDocumentsMenu(again);
    again.writeLines("K_MENU.DOC", numberedLines(3));
    again.terminal.keys({"F1"});
    for (const auto& key : leave) again.terminal.press(test::keyNamed(key));
    test::runShellOn(again);
    // The lengths 1, 2 and 3 differ, so the number in a failure tells which sequence it was.
    EXPECT_EQ(again.text(5, 24, 12), "Instructions") << leave.size();
    EXPECT_EQ(again.screen.cell(5, 24), (Cell{'I', kGreen, kBlack})) << leave.size();
    // The viewer turned the border red, so the menu has to set its own border again as well as its
    // text colours.
    EXPECT_EQ(again.screen.border(), kBlack) << leave.size();
    EXPECT_TRUE(again.printer.lines.empty());
  }
}

}  // namespace
}  // namespace orbloft
