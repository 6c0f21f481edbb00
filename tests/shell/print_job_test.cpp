#include "shell/print_job.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/document_viewer.h"
#include "shell/quit.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::Ended;
using test::numberedLines;
using test::runScreen;
using test::ScriptedTerminal;
using test::shellStateFor;
using test::TestRig;

using Lines = std::vector<std::string>;

const std::string kClearError =
    std::string("Clear printer error, then hit ") + std::string(kEnterSymbol) + " to continue...";
const std::string kLoadPaper = "Load paper, then hit return to continue...";
constexpr std::string_view kPageLengthQuestion =
    "If your printer prints other than 66 lines per page, enter the number: ";

// The document lines first ... last as printed: three blanks, then "line k".
Lines printed(int first, int last) {
  Lines lines;
  for (int k = first; k <= last; ++k) lines.push_back("   line " + std::to_string(k));
  return lines;
}
Lines fillers(int count) {
  return Lines(static_cast<size_t>(count), " ");
}
Lines footer(int page) {
  Lines lines = fillers(9);
  lines[2] = std::string(30, ' ') + "ORB*LOFT    PAGE " + std::to_string(page) + " ";
  return lines;
}
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// F1 in the viewer and the three answers: hand feed, page length, Enter to go on.
void askToPrint(ScriptedTerminal& terminal, std::string_view handFeed = "n",
                std::string_view pageLength = "") {
  terminal.keys({"F1"}).type(handFeed).type(pageLength).keys({"Enter", "Enter"});
}

// The viewer over a K_MENU.DOC of `lines` numbered lines, run until it ends.
Ended viewAndPrint(TestRig& rig, int lines) {
  rig.writeLines("K_MENU.DOC", numberedLines(lines));
  ShellState state = shellStateFor(rig);
  return runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); });
}

TEST(PrintJob, AHundredLinesOnSheetsOfSixtySix) {
  TestRig rig;
  askToPrint(rig.terminal);
  EXPECT_EQ(viewAndPrint(rig, 100), Ended::kScriptSpent);
  EXPECT_EQ(rig.printer.lines,
            printed(1, 57) + footer(1) + printed(58, 100) + fillers(14) + footer(2));
  ASSERT_EQ(rig.printer.lines.size(), 132u);
  EXPECT_EQ(rig.printer.lines[59], std::string(30, ' ') + "ORB*LOFT    PAGE 1 ");  // line 60
  EXPECT_EQ(rig.printer.jobs, 1);
  // Back in the viewer at its first page.
  EXPECT_EQ(rig.row(1), "line 1");
  EXPECT_EQ(rig.row(23), "line 23");
  EXPECT_EQ(rig.text(25, 36, 9), "Commands:");
}

TEST(PrintJob, ALastLineThatFillsASheetIsFollowedByASheetOfFillers) {
  TestRig rig;
  askToPrint(rig.terminal);
  viewAndPrint(rig, 57);
  EXPECT_EQ(rig.printer.lines, printed(1, 57) + footer(1) + fillers(57) + footer(2));
}

TEST(PrintJob, PageLengthAnswers) {
  // Three document lines printed. A sheet whose last text line is the document's last is
  // still followed by a sheet of fillers: with one or three text lines a sheet, the last
  // line fills a sheet and one more follows.
  struct Case {
    std::string answer;
    int pageLength;
    int sheets;
  } const cases[] = {{"9", 66, 1},   {"501", 66, 1},        {"abc", 66, 1}, {"", 66, 1},
                     {"10", 10, 4},  {"500", 500, 1},       {"60x", 60, 1}, {"  12", 12, 2},
                     {"-20", 66, 1}, {"99999999999", 66, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(pageLengthFromAnswer(c.answer), c.pageLength) << c.answer;

    TestRig rig;
    askToPrint(rig.terminal, "n", c.answer);
    viewAndPrint(rig, 3);
    ASSERT_EQ(rig.printer.lines.size(), static_cast<size_t>(c.sheets * c.pageLength)) << c.answer;
    EXPECT_EQ(rig.printer.lines[static_cast<size_t>(c.pageLength - 7)],
              std::string(30, ' ') + "ORB*LOFT    PAGE 1 ")
        << c.answer;

    // The answer is typed after the question and stops short of the row's end.
    TestRig typed;
    typed.terminal.keys({"F1", "n"}).type(c.answer).keys({"Enter"});
    viewAndPrint(typed, 3);
    const std::string shown = std::string(kPageLengthQuestion) + c.answer.substr(0, 8);
    EXPECT_EQ(typed.text(2, 1, static_cast<int>(shown.size()) + 1), shown + " ") << c.answer;
  }
  TestRig rig;
  askToPrint(rig.terminal, "n", "10");
  viewAndPrint(rig, 2);
  EXPECT_EQ(rig.printer.lines,
            printed(1, 1) + footer(1) + printed(2, 2) + footer(2) + fillers(1) + footer(3));
}

TEST(PrintJob, TheDialogueScreen) {
  TestRig rig;
  rig.terminal.keys({"F1"});
  viewAndPrint(rig, 30);
  EXPECT_EQ(rig.row(1), "Do you feed paper to your printer one page at a time by hand (Y/N)? _");
  EXPECT_EQ(rig.screen.cell(1, 1), (Cell{'D', 7, 0}));
  EXPECT_EQ(rig.screen.cell(1, 69), (Cell{'_', blinkingBright(kCyan), 0}));
  EXPECT_EQ(rig.screen.cell(10, 10), (Cell{' ', kCyan, kRed}));
  EXPECT_EQ(rig.row(25), std::string(46, ' ') + "COMMANDS: F2 to cancel printing.");
  EXPECT_EQ(rig.screen.cell(25, 47), (Cell{'C', bright(kCyan), kRed}));

  // F1 does nothing here; any key but Y is No. The answer is typed with Backspace.
  TestRig next;
  next.terminal.keys({"F1", "F1", "x"}).type("6").keys({"Backspace"}).type("70");
  viewAndPrint(next, 30);
  EXPECT_EQ(next.row(1), "Do you feed paper to your printer one page at a time by hand (Y/N)? N");
  EXPECT_EQ(next.row(2), std::string(kPageLengthQuestion) + "70");
  TestRig third;
  third.terminal.keys({"F1", "y", "Enter"});
  viewAndPrint(third, 30);
  EXPECT_EQ(third.row(1).substr(68), "Y");
  EXPECT_EQ(third.row(3), std::string("Turn Printer on and align paper to top of page; Hit ") +
                              std::string(kEnterSymbol) + " to continue...");
  EXPECT_TRUE(third.printer.lines.empty());
}

TEST(PrintJob, HandFeedAsksForPaperBeforeTheFirstSheetAndAfterEveryFooter) {
  TestRig rig;
  askToPrint(rig.terminal, "Y");
  rig.terminal.keys({"Enter"});  // paper for sheet 1
  viewAndPrint(rig, 100);
  // Waiting for the paper of sheet 2, the first sheet printed.
  EXPECT_EQ(rig.printer.lines, printed(1, 57) + footer(1));
  EXPECT_EQ(rig.row(4), kLoadPaper);
  EXPECT_EQ(rig.row(5), kLoadPaper + " _");
  EXPECT_EQ(rig.screen.cell(5, 44), (Cell{'_', 23, 0}));

  TestRig whole;
  askToPrint(whole.terminal, "y");
  whole.terminal.keys({"Enter"}).pause(1ms).keys({"Enter"});
  viewAndPrint(whole, 100);
  EXPECT_EQ(whole.printer.lines,
            printed(1, 57) + footer(1) + printed(58, 100) + fillers(14) + footer(2));
}

TEST(PrintJob, EscAtAPromptLeavesTheSheetUnfinished) {
  struct Case {
    const char* what;
    bool handFeed;
    int failing;  // attempt that fails, 0 for none
    size_t printedLines;
  } const cases[] = {
      {"at the load-paper prompt after a sheet", true, 0, 66},
      {"at the printer-error prompt", false, 30, 29},
  };
  for (const auto& c : cases) {
    TestRig rig;
    if (c.failing > 0) rig.printer.failAttempts = {c.failing};
    askToPrint(rig.terminal, c.handFeed ? "Y" : "N");
    if (c.handFeed) rig.terminal.keys({"Enter"});
    rig.terminal.pause(1ms).keys({"Esc"});
    EXPECT_EQ(viewAndPrint(rig, 100), Ended::kReturned) << c.what;
    EXPECT_EQ(rig.printer.lines.size(), c.printedLines) << c.what;
    EXPECT_EQ(rig.printer.jobs, 1) << c.what;  // what was sent goes out
  }
}

TEST(PrintJob, EscAtAQuestionPrintsNothing) {
  for (auto keys :
       {Lines{"Esc"}, Lines{"n", "Esc"}, Lines{"n", "6", "Esc"}, Lines{"n", "Enter", "Esc"}}) {
    TestRig rig;
    rig.terminal.keys({"F1"});
    for (const auto& key : keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(viewAndPrint(rig, 10), Ended::kReturned) << keys.size();
    EXPECT_TRUE(rig.printer.lines.empty());
  }
}

TEST(PrintJob, F2BeforeTheFirstLineSendsNothingAndTheViewerComesBack) {
  const Lines cases[] = {
      {"F1", "F2"},                         // at the hand-feed question
      {"F1", "n", "1", "F2"},               // while the page length is typed
      {"F1", "n", "Enter", "F2"},           // at the align prompt
      {"F1", "n", "Enter", "Enter", "F2"},  // before the first line
      {"F1", "y", "Enter", "Enter", "F2"},  // at the first load-paper prompt
  };
  for (const auto& keys : cases) {
    TestRig rig;
    for (const auto& key : keys) rig.terminal.press(test::keyNamed(key));
    EXPECT_EQ(viewAndPrint(rig, 30), Ended::kScriptSpent) << keys.size();
    EXPECT_TRUE(rig.printer.lines.empty()) << keys.size();
    EXPECT_EQ(rig.row(1), "line 1") << keys.size();
    EXPECT_EQ(rig.text(25, 36, 9), "Commands:") << keys.size();
  }
}

// A printer that presses a key when it is given a certain line, as a user would press it
// while the printer works.
class KeyDuringPrinting : public Printer {
 public:
  KeyDuringPrinting(test::CapturePrinter& printer, ScriptedTerminal& terminal, int attempt, Key key)
      : printer_(printer), terminal_(terminal), attempt_(attempt), key_(key) {}
  bool printLine(std::string_view text) override {
    bool sent = printer_.printLine(text);
    if (printer_.attempts == attempt_) terminal_.press(key_);
    return sent;
  }
  bool endJob() override { return printer_.endJob(); }

 private:
  test::CapturePrinter& printer_;
  ScriptedTerminal& terminal_;
  int attempt_;
  Key key_;
};

TEST(PrintJob, F2InTheMiddleFinishesTheSheet) {
  struct Case {
    Key key;
    Lines expected;
  } const cases[] = {
      {keys::f(2), printed(1, 30) + fillers(27) + footer(1)},
      // Other keys pressed while printing are dropped, Esc too.
      {keys::kEsc, printed(1, 57) + footer(1) + printed(58, 100) + fillers(14) + footer(2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key == keys::kEsc ? "Esc while printing" : "F2 while printing");
    TestRig rig;
    KeyDuringPrinting printer(rig.printer, rig.terminal, 30, c.key);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    rig.writeLines("K_MENU.DOC", numberedLines(100));
    ShellState state = shellStateFor(rig);
    askToPrint(rig.terminal);
    EXPECT_THROW(viewInstructions(state, platform), test::ScriptSpent);
    EXPECT_EQ(rig.printer.lines, c.expected);
    EXPECT_EQ(rig.row(1), "line 1");
  }
}

TEST(PrintJob, F2AndEscWorkWhileThePrinterIsStuck) {
  const Lines whole = printed(1, 57) + footer(1) + printed(58, 100) + fillers(14) + footer(2);
  struct Case {
    const char* what;
    int stuckAt;
    std::optional<Key> key;
    Ended ended;
    Lines printed;
    std::string row1;
    std::string row4;
  } const cases[] = {
      {"F2 on a line that stays stuck: a printer error", 30, keys::f(2), Ended::kScriptSpent,
       printed(1, 29), "", kClearError + " _"},
      {"Esc on a line: the viewer is left", 30, keys::kEsc, Ended::kReturned, printed(1, 29), "",
       ""},
      {"no key on a line: a printer error", 30, std::nullopt, Ended::kScriptSpent, printed(1, 29),
       "", kClearError + " _"},
      {"F2 while the spooler does not end: a printer error", 0, keys::f(2), Ended::kScriptSpent,
       whole, "", kClearError + " _"},
      {"Esc while the spooler does not end", 0, keys::kEsc, Ended::kReturned, whole, "", ""},
      {"no key while the spooler does not end", 0, std::nullopt, Ended::kScriptSpent, whole, "",
       kClearError + " _"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    test::StuckPrinter printer(rig.printer, rig.terminal, c.stuckAt, c.key);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    rig.writeLines("K_MENU.DOC", numberedLines(100));
    ShellState state = shellStateFor(rig);
    askToPrint(rig.terminal);
    Ended ended = runScreen(rig, [&](Platform&) { return viewInstructions(state, platform); });
    EXPECT_EQ(ended, c.ended) << c.what;
    EXPECT_EQ(rig.printer.lines, c.printed) << c.what;
    EXPECT_EQ(rig.printer.jobs, 1) << c.what;
    if (c.ended == Ended::kScriptSpent) {
      EXPECT_EQ(rig.row(1).substr(0, c.row1.size()), c.row1) << c.what;
      EXPECT_EQ(rig.row(4), c.row4) << c.what;
    }
  }
}

// A printer is busy (it has no room for the next line) for most of a long job: F2 pressed
// then finishes the sheet, once the printer takes data again, and is no printer error. Only
// a printer that takes nothing at all (a wait of 10 seconds, here three rounds of the watch)
// is one, and F2 still finishes the sheet after its prompt.
TEST(PrintJob, F2OnABusyPrinterFinishesTheSheet) {
  const Lines whole = printed(1, 57) + footer(1) + printed(58, 100) + fillers(14) + footer(2);
  struct Case {
    const char* what;
    int busyAt;  // the attempt that waits; 0: the spooler's end
    bool recovers;
    std::vector<Key> afterWait;
    Lines printed;
  } const cases[] = {
      {"busy on a line", 30, true, {}, printed(1, 30) + fillers(27) + footer(1)},
      {"busy on the first line", 1, true, {}, printed(1, 1) + fillers(56) + footer(1)},
      {"busy on a footer line: the next sheet is all fillers",
       60,
       true,
       {},
       printed(1, 57) + footer(1) + fillers(57) + footer(2)},
      {"busy at the spooler's end", 0, true, {}, whole},
      {"stuck on a line: the error prompt, then the sheet",
       30,
       false,
       {keys::kEnter},
       printed(1, 29) + fillers(28) + footer(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    test::StuckPrinter printer(rig.printer, rig.terminal, c.busyAt, keys::f(2));
    printer.recovers = c.recovers;
    printer.keysAfterWait = c.afterWait;
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    rig.writeLines("K_MENU.DOC", numberedLines(100));
    ShellState state = shellStateFor(rig);
    askToPrint(rig.terminal);
    EXPECT_EQ(runScreen(rig, [&](Platform&) { return viewInstructions(state, platform); }),
              Ended::kScriptSpent);
    EXPECT_EQ(rig.printer.lines, c.printed);
    EXPECT_FALSE(printer.givenUp);
    EXPECT_EQ(rig.printer.jobs, 1);
    EXPECT_EQ(rig.row(1), "line 1");  // back in the viewer, no printer error waiting
  }
}

// An end of the program (a signal, or the quit key) that comes while the job runs or while
// it is ended on the way out: the printer's job is ended, the spooler's wait given up at
// once, and the end goes on after; an end met while leaving with Esc outranks the Esc.
TEST(PrintJob, AnEndOfTheProgramEndsTheJobFirstAndGoesOn) {
  enum class Comes { kBetweenLines, kAtAPrompt, kWhileStuck };
  struct Case {
    const char* what;
    const char* handFeed;
    Lines keys;   // after the answers
    int stuckAt;  // the attempt that sticks; 0: the spooler does not end
    int failing;  // an attempt that fails, 0 for none
    std::optional<int> signal;
    std::optional<Key> keyWhileStuck;
    Comes comes;
    Ended ended;
    size_t printed;
    bool givenUp;  // the wait was given up through the watch
  } const cases[] = {
      {"SIGTERM while the lines go out",
       "n",
       {},
       0,
       0,
       SIGTERM,
       {},
       Comes::kBetweenLines,
       Ended::kEndRequested,
       0,
       true},
      {"SIGTERM at the load-paper prompt",
       "y",
       {"Enter"},
       0,
       0,
       SIGTERM,
       {},
       Comes::kAtAPrompt,
       Ended::kEndRequested,
       66,
       true},
      {"SIGHUP at the printer-error prompt",
       "n",
       {},
       0,
       30,
       SIGHUP,
       {},
       Comes::kAtAPrompt,
       Ended::kEndRequested,
       29,
       true},
      {"SIGTERM while a line is stuck",
       "n",
       {},
       30,
       0,
       SIGTERM,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       29,
       true},
      {"SIGTERM while the spooler does not end",
       "n",
       {},
       0,
       0,
       SIGTERM,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       132,
       true},
      {"Esc at the load-paper prompt, SIGHUP while the job ends",
       "y",
       {"Enter", "Esc"},
       0,
       0,
       SIGHUP,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       66,
       true},
      {"Ctrl-\\ at the load-paper prompt",
       "y",
       {"Enter", "Ctrl-\\"},
       0,
       0,
       {},
       {},
       Comes::kAtAPrompt,
       Ended::kQuit,
       66,
       false},
      {"Esc at the load-paper prompt, Ctrl-\\ while the job ends",
       "y",
       {"Enter", "Esc"},
       0,
       0,
       {},
       keys::kQuit,
       Comes::kWhileStuck,
       Ended::kQuit,
       66,
       true},
  };
  for (const auto& c : cases) {
    TestRig rig;
    if (c.failing > 0) rig.printer.failAttempts = {c.failing};
    test::StuckPrinter printer(rig.printer, rig.terminal, c.stuckAt, c.keyWhileStuck);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    rig.writeLines("K_MENU.DOC", numberedLines(100));
    ShellState state = shellStateFor(rig);
    askToPrint(rig.terminal, c.handFeed);
    for (const auto& key : c.keys) rig.terminal.pause(1ms).press(test::keyNamed(key));
    if (c.comes == Comes::kAtAPrompt) rig.terminal.pause(1ms);
    if (c.signal && c.comes != Comes::kWhileStuck) rig.terminal.endRequest(*c.signal);
    if (c.signal && c.comes == Comes::kWhileStuck) printer.endRequestWhileStuck = c.signal;
    Ended ended = runScreen(rig, [&](Platform&) { return viewInstructions(state, platform); });
    EXPECT_EQ(ended, c.ended) << c.what;
    EXPECT_EQ(rig.printer.lines.size(), c.printed) << c.what;
    EXPECT_EQ(rig.printer.jobs, 1) << c.what;
    EXPECT_EQ(printer.givenUp, c.givenUp) << c.what;
  }
}

TEST(PrintJob, ReturnsToTheLinesReadLastBeforeF1) {
  struct Case {
    const char* what;
    Lines before;  // keys in the viewer before F1
    int lines;
    int firstShown;
    int lastShown;
  } const cases[] = {
      {"three Down arrows on the first page", {"Down", "Down", "Down"}, 40, 4, 26},
      {"the second page", {"Enter"}, 60, 24, 46},
      {"a short last page shows the 23 lines before its end", {"Enter"}, 30, 8, 30},
      {"a document of one page starts afresh", {}, 10, 1, 10},
  };
  for (const auto& c : cases) {
    TestRig rig;
    for (const auto& key : c.before) rig.terminal.press(test::keyNamed(key));
    askToPrint(rig.terminal);
    viewAndPrint(rig, c.lines);
    for (int k = c.firstShown; k <= c.lastShown; ++k) {
      EXPECT_EQ(rig.row(k - c.firstShown + 1), "line " + std::to_string(k)) << c.what;
    }
    EXPECT_EQ(rig.row(c.lastShown - c.firstShown + 2), "") << c.what;
    EXPECT_EQ(rig.text(25, 36, 9), "Commands:") << c.what;
    // The viewer goes on from there.
    EXPECT_FALSE(rig.printer.lines.empty()) << c.what;
  }
}

TEST(PrintJob, APrinterThatFailsSkipsTheLineAfterThePrompt) {
  struct Case {
    const char* what;
    int lines;
    int failing;
    Lines expected;
  } const cases[] = {
      {"on the first line", 100, 1,
       printed(2, 58) + footer(1) + printed(59, 100) + fillers(15) + footer(2)},
      {"in the middle", 100, 30,
       printed(1, 29) + printed(31, 58) + footer(1) + printed(59, 100) + fillers(15) + footer(2)},
      {"on a filler line, which the next filler makes up for", 60, 75,
       printed(1, 57) + footer(1) + printed(58, 60) + fillers(54) + footer(2)},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.printer.failAttempts = {c.failing};
    askToPrint(rig.terminal);
    rig.terminal.pause(1ms).keys({"x"});
    EXPECT_EQ(viewAndPrint(rig, c.lines), Ended::kScriptSpent) << c.what;
    EXPECT_EQ(rig.printer.lines, c.expected) << c.what;
  }

  // On the footer's page-number line: that sheet is a line short, the numbers go on.
  TestRig rig;
  rig.printer.failAttempts = {60};
  askToPrint(rig.terminal);
  rig.terminal.pause(1ms).keys({"Enter"});
  viewAndPrint(rig, 100);
  Lines shortFooter = footer(1);
  shortFooter.erase(shortFooter.begin() + 2);
  EXPECT_EQ(rig.printer.lines,
            printed(1, 57) + shortFooter + printed(58, 100) + fillers(14) + footer(2));
}

TEST(PrintJob, ThePrinterErrorPromptWhileItWaits) {
  TestRig rig;
  rig.printer.failAttempts = {5};
  askToPrint(rig.terminal);
  viewAndPrint(rig, 100);
  EXPECT_EQ(rig.printer.lines, printed(1, 4));
  EXPECT_EQ(rig.row(4), kClearError + " _");
  EXPECT_EQ(rig.screen.cell(4, 1), (Cell{'C', 7, 0}));
  EXPECT_EQ(rig.screen.cell(4, 50), (Cell{'_', blinkingBright(kCyan), 0}));
  EXPECT_EQ(rig.row(25), std::string(46, ' ') + "COMMANDS: Esc to cancel printing.");

  // A key: the F2 command line is back and the cursor gone; the next error takes row 5.
  TestRig next;
  next.printer.failAttempts = {5, 9};
  askToPrint(next.terminal);
  next.terminal.pause(1ms).keys({"Enter"});
  viewAndPrint(next, 100);
  EXPECT_EQ(next.row(4), kClearError);
  EXPECT_EQ(next.row(5), kClearError + " _");
  EXPECT_EQ(next.printer.lines, printed(1, 4) + printed(6, 8));

  TestRig after;
  after.printer.failAttempts = {5};
  askToPrint(after.terminal);
  after.terminal.pause(1ms).keys({"Enter"});
  viewAndPrint(after, 100);
  EXPECT_EQ(after.row(1), "line 1");  // back in the viewer
}

// A printer that cannot be reached at all: why, once in the job, on the row above the first
// prompt, cut to the row; the prompts go on as before.
TEST(PrintJob, APrinterThatCannotBeReachedSaysWhyOnce) {
  const std::string why = "No printer is set up: " + std::string(70, 'x');
  TestRig rig;
  rig.printer.cannotBeReached(why);
  askToPrint(rig.terminal);
  rig.terminal.pause(1ms).keys({"Enter"});
  viewAndPrint(rig, 40);  // waits at the second prompt
  EXPECT_EQ(rig.row(4), why.substr(0, 79));
  EXPECT_EQ(rig.screen.cell(4, 1), (Cell{'N', 7, 0}));
  EXPECT_EQ(rig.row(5), kClearError);
  EXPECT_EQ(rig.row(6), kClearError + " _");
  EXPECT_EQ(rig.row(7), "");
}

// A long path is shortened in its middle, so that the reason after it shows on the row.
TEST(PrintJob, ALongPathIsShortenedSoThatTheReasonShows) {
  TestRig rig;
  rig.printer.cannotBeReached("Cannot open the printer ", "/srv/" + std::string(70, 'p') + "/lp0",
                              ": Permission denied");
  askToPrint(rig.terminal);
  viewAndPrint(rig, 40);
  EXPECT_EQ(rig.row(4), "Cannot open the printer /srv/" + std::string(12, 'p') + "..." +
                            std::string(12, 'p') + "/lp0: Permission denied");
  EXPECT_EQ(rig.row(4).size(), 79u);
  EXPECT_EQ(rig.row(5), kClearError + " _");
}

TEST(PrintJob, MorePromptsThanRowsScrollOnTheLastUsableRow) {
  TestRig rig;
  rig.printer.failAll = true;
  askToPrint(rig.terminal);
  for (int i = 0; i < 29; ++i) rig.terminal.pause(1ms).keys({"Enter"});
  viewAndPrint(rig, 40);  // waits at the 30th prompt
  EXPECT_EQ(rig.printer.attempts, 30);
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(rig.row(r), kClearError) << r;
  EXPECT_EQ(rig.row(24), kClearError + " _");
  EXPECT_EQ(rig.row(25), std::string(46, ' ') + "COMMANDS: Esc to cancel printing.");
  EXPECT_EQ(rig.screen.cell(24, 70), (Cell{' ', kCyan, kRed}));  // scrolled in as the screen
}

TEST(PrintJob, ASpoolerThatRefusesTheJobIsReportedAtItsEnd) {
  TestRig rig;
  rig.printer.failJobEnd = true;
  askToPrint(rig.terminal);
  viewAndPrint(rig, 10);
  EXPECT_EQ(rig.printer.lines.size(), 66u);
  EXPECT_EQ(rig.row(4), kClearError + " _");

  TestRig on;
  on.printer.failJobEnd = true;
  askToPrint(on.terminal);
  on.terminal.pause(1ms).keys({"x"});
  viewAndPrint(on, 10);
  EXPECT_EQ(on.row(1), "line 1");
  EXPECT_EQ(on.printer.jobs, 1);
}

TEST(PrintJob, TheDocumentGoesOutAsItsBytes) {
  TestRig rig;
  rig.writeBytes("K_MENU.DOC", "a\tb\r\n\x01\xB0\xDB\xFE\r\n\r\nlast");
  ShellState state = shellStateFor(rig);
  askToPrint(rig.terminal);
  runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); });
  ASSERT_EQ(rig.printer.lines.size(), 66u);
  EXPECT_EQ(Lines(rig.printer.lines.begin(), rig.printer.lines.begin() + 5),
            (Lines{"   a\tb", "   \x01" + glyphText("\xB0\xDB\xFE"), "   ", "   last", " "}));
}

TEST(PrintJob, AnEmptyDocumentPrintsNothing) {
  TestRig rig;
  askToPrint(rig.terminal, "Y");
  rig.terminal.keys({"Enter"});
  EXPECT_EQ(viewAndPrint(rig, 0), Ended::kScriptSpent);
  EXPECT_TRUE(rig.printer.lines.empty());
  EXPECT_EQ(rig.row(1), "");
  EXPECT_EQ(rig.text(25, 36, 9), "Commands:");
}

}  // namespace
}  // namespace orbloft
