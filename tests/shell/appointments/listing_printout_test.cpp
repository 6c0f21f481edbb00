#include "shell/appointments/listing_printout.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "shell/appointments/appointment_menu.h"
#include "shell/quit.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::Ended;
using test::oneTime;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

using Lines = std::vector<std::string>;
using Keys = std::vector<std::string>;

// The blanks at the end bring the text to 70 columns, past the 67 of the ask it replaces, so
// comparing 70 cells also shows that nothing of the ask is left.
const std::string kPrinterError =
    "Printer error.  Hit " + std::string(kEnterSymbol) + " to continue..." + std::string(32, ' ');
const std::string kLastPagePrompt =
    "Hit " + std::string(kEnterSymbol) + " to print the last page of the Appointment Listing...";

// n one-time records on the days of 1990 and on, at 19:45.
Lines records(int n) {
  Lines lines;
  for (int i = 0; i < n; ++i) {
    char date[16];
    // Months of 28 days keep the dates valid and rising without a calendar: 336 records make a
    // year. For i = 59 the month is 59 / 28 + 1 = 3 and the day 59 % 28 + 1 = 4, which gives
    // 1990/03/04.
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", 1990 + i / 336, i / 28 % 12 + 1, i % 28 + 1);
    lines.push_back(oneTime(date, "19:45", "Appt " + std::to_string(i + 1)));
  }
  return lines;
}

// The printed lines of records first ... last (from 1), as the listing shows them.
Lines printed(const Lines& all, size_t first, size_t last) {
  Lines lines;
  // The numbers count from 1 and include last, which must not exceed the number of records.
  for (size_t k = first; k <= last; ++k) {
    std::string shown = all[k - 1];
    // The hour stands at offset 12, after the ten characters of the date and two blanks. The fixed
    // " 7" is right just for records made by records(), which are at 19:45.
    shown.replace(12, 2, " 7");  // 19:45 PM is shown as 7:45 PM
    lines.push_back("       " + shown);
  }
  return lines;
}
Lines empty(size_t n) {
  return Lines(n, "");
}
// Lets an expected printout be written in page order. The left side is taken by value, so a header
// used for two pages is not changed by the first sum.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One complete run of the menu, done in the constructor; the members then hold the printer, screen
// and way of ending for the checks.
struct PrintRunOf {
  TestRig rig;
  ShellState state;
  Ended ended;

  PrintRunOf(const Lines& stored, const Keys& keys, void (*setUp)(TestRig&) = nullptr) {
    rig.clock.set(1988, 5, 17, 9, 5, 7);
    // Faults have to be in place before the menu runs, since the whole printout happens inside the
    // constructor.
    if (setUp) setUp(rig);
    state = stateWith(rig, stored);
    script(rig.terminal, keys);
    ended = runAppointments(rig, state);
  }
};

// A full page is 7 header lines, 49 records and 9 empty lines, 65 in all. The last page is one
// line shorter: here 7 + 11 + 46 = 64.
TEST(ListingPrintout, SixtyRecordsOnTwoPages) {
  const Lines header = printoutHeader("05-17-1988", "09:05:07");
  EXPECT_EQ(header, (Lines{"", "", std::string(25, ' ') + "ORB*LOFT Appointment Listing",
                           std::string(29, ' ') + "05-17-1988  09:05:07", "",
                           "       Year/Mo/Da    Time    Aud              REMINDER NOTE",
                           "       ----------  --------  ---  "
                           "----------------------------------------"}));

  const Lines stored = records(60);
  // The x at the ask is passed over, and Enter prints the first page. With no key left the run
  // stops at the last-page prompt, so the second page must not have been sent yet.
  PrintRunOf first(stored, {"P", "x", "Enter"});
  EXPECT_EQ(first.rig.printer.lines, header + printed(stored, 1, 49) + empty(9));
  EXPECT_EQ(first.rig.text(22, 4, static_cast<int>(kLastPagePrompt.size())), kLastPagePrompt);

  PrintRunOf both(stored, {"P", "Enter", "Enter"});
  EXPECT_EQ(both.rig.printer.lines, header + printed(stored, 1, 49) + empty(9) + header +
                                        printed(stored, 50, 60) + empty(46));
  EXPECT_EQ(both.rig.printer.lines.size(), 65u + 64u);
  // Both pages belong to one job, although the printout waits for a key between them.
  EXPECT_EQ(both.rig.printer.jobs, 1);
  // Back at the selection prompt with the menu text still there.
  EXPECT_EQ(both.rig.text(22, 4, 17), "ENTER SELECTION: ");
  EXPECT_EQ(both.rig.text(18, 25, 24), "  P - Print appointments");
}

// The last-page prompt, shorter than the ask before it, erases all of the ask; so does the
// printer error, and the selection prompt after them.
TEST(ListingPrintout, APromptErasesTheRestOfTheOneBefore) {
  // The status text has 74 columns, from 4 to 77. Padding the expected text to that width makes a
  // leftover of a longer message fail the comparison.
  auto statusRow = [](std::string text) {
    text.resize(74, ' ');
    return text;
  };
  PrintRunOf lastPage(records(60), {"P", "Enter"});
  EXPECT_EQ(lastPage.rig.text(22, 4, 74), statusRow(kLastPagePrompt));
  // Column 78 is the first one past the status text, so erasing must stop before it.
  EXPECT_EQ(lastPage.rig.text(22, 78, 1), "\xB3");  // the frame

  PrintRunOf error(records(60), {"P", "Enter"},
                   [](TestRig& rig) { rig.printer.failAttempts = {30}; });
  EXPECT_EQ(error.rig.text(22, 4, 74), statusRow(kPrinterError));

  PrintRunOf back(records(60), {"P", "Enter", "Enter"});
  EXPECT_EQ(back.rig.text(22, 4, 74), statusRow("ENTER SELECTION: _"));
}

// More than 90 records (from another program, or a file written by hand) take more than two
// pages: the prompt before a page says "last page" only before the last one.
TEST(ListingPrintout, OnlyTheLastPageIsCalledTheLast) {
  const std::string nextPagePrompt =
      "Hit " + std::string(kEnterSymbol) + " to print the next page of the Appointment Listing...";
  const Lines header = printoutHeader("05-17-1988", "09:05:07");
  struct Case {
    int records;
    int pagesPrinted;  // before the prompt looked at
    std::string prompt;
  } const cases[] = {
      {60, 1, kLastPagePrompt},  {99, 1, nextPagePrompt},  {99, 2, kLastPagePrompt},
      {147, 2, kLastPagePrompt}, {148, 2, nextPagePrompt}, {148, 3, kLastPagePrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records, page " + std::to_string(c.pagesPrinted));
    const Lines stored = records(c.records);
    Keys keys = {"P"};
    for (int page = 0; page < c.pagesPrinted; ++page) keys.push_back("Enter");
    PrintRunOf run(stored, keys);
    EXPECT_EQ(run.rig.text(22, 4, static_cast<int>(c.prompt.size()) + 1), c.prompt + " ");
    Lines sent;
    for (int page = 0; page < c.pagesPrinted; ++page) {
      sent = sent + header + printed(stored, 49 * page + 1, 49 * page + 49) + empty(9);
    }
    EXPECT_EQ(run.rig.printer.lines, sent);
  }
}

// An empty list still prints a page. 49 records fill one page and the 50th starts another; 99
// records take 65 + 65 + 64 lines. The same three Enters serve the longest and the shortest case,
// and those left over must not start a second job.
TEST(ListingPrintout, PageSizes) {
  struct Case {
    int records;
    size_t lines;
  } const cases[] = {{0, 64}, {1, 64}, {49, 64}, {50, 65 + 64}, {98, 65 + 64}, {99, 65 + 65 + 64}};
  for (const auto& c : cases) {
    PrintRunOf run(records(c.records), {"P", "Enter", "Enter", "Enter"});
    EXPECT_EQ(run.rig.printer.lines.size(), c.lines) << c.records;
    EXPECT_EQ(run.rig.printer.jobs, 1) << c.records;
  }
}

TEST(ListingPrintout, TheAskAndItsKeys) {
  PrintRunOf asked(records(3), {"P"});
  EXPECT_EQ(asked.rig.text(22, 4, 67), "Turn on Printer and align paper to top of page; Hit " +
                                           std::string(kEnterSymbol) + " to Print...");
  EXPECT_EQ(asked.rig.text(6, 25, 14), "  A - For 1988");  // the menu text stays

  PrintRunOf altM(records(3), {"P", "x", "Alt-M"});
  EXPECT_TRUE(altM.rig.printer.lines.empty());
  EXPECT_EQ(altM.rig.printer.jobs, 0);
  EXPECT_EQ(altM.rig.text(22, 4, 17), "ENTER SELECTION: ");

  // Esc at the last-page prompt leaves the reminder; the printer still gets its job's end.
  PrintRunOf esc(records(60), {"P", "Enter", "Esc"});
  EXPECT_EQ(esc.ended, Ended::kReturned);
  EXPECT_EQ(esc.rig.printer.lines.size(), 65u);
  EXPECT_EQ(esc.rig.printer.jobs, 1);
}

// The job is ended even when nothing could be printed, so the count is 1 in the three cases. A
// failure on attempt 30 leaves 29 lines; one at the end of the job comes after the whole page of
// 64.
TEST(ListingPrintout, APrinterFailureStopsThePrintout) {
  struct Case {
    const char* what;
    void (*setUp)(TestRig&);
    size_t printed;
  } const cases[] = {
      {"switched off", [](TestRig& rig) { rig.printer.failAll = true; }, 0},
      {"out of paper on line 30", [](TestRig& rig) { rig.printer.failAttempts = {30}; }, 29},
      {"a spooler that fails at the end", [](TestRig& rig) { rig.printer.failJobEnd = true; }, 64},
  };
  for (const auto& c : cases) {
    PrintRunOf run(records(40), {"P", "Enter", "x", "Enter"}, c.setUp);
    EXPECT_EQ(run.rig.printer.lines.size(), c.printed) << c.what;
    EXPECT_EQ(run.rig.printer.jobs, 1) << c.what;
    EXPECT_EQ(run.rig.text(22, 4, 17), "ENTER SELECTION: ") << c.what;
    // The x must have been read and passed over at the error, and the Enter after it taken as the
    // answer.
    EXPECT_TRUE(run.rig.terminal.spent()) << c.what;

    // The same failure without an answer, so that the error is still on the screen.
    PrintRunOf shown(records(40), {"P", "Enter"}, c.setUp);
    EXPECT_EQ(shown.rig.text(22, 4, 70), kPrinterError) << c.what;

    PrintRunOf altM(records(40), {"P", "Enter", "Alt-M"}, c.setUp);
    EXPECT_EQ(altM.rig.text(22, 4, 17), "ENTER SELECTION: ") << c.what;
  }
}

// A printer that cannot be reached at all: why, on the row above the separator, while the
// printer error is shown; gone once it is answered.
TEST(ListingPrintout, APrinterThatCannotBeReachedSaysWhy) {
  const std::string why = "No printer is set up: " + std::string(70, 'x');
  // The text is spelled out again because setUp is a plain function pointer, and a lambda that
  // captured why would not convert to one.
  auto unreachable = [](TestRig& rig) {
    rig.printer.cannotBeReached("No printer is set up: " + std::string(70, 'x'));
  };
  PrintRunOf shown(records(40), {"P", "Enter"}, unreachable);
  // The reason has 22 + 70 = 92 characters; 74 fit from column 4, and the 75th cell must still be
  // the frame.
  EXPECT_EQ(shown.rig.text(20, 4, 75), why.substr(0, 74) + "\xB3");  // up to the frame
  EXPECT_EQ(shown.rig.text(22, 4, 70), kPrinterError);

  // A long path is shortened in its middle: the reason shows whole, up to the frame.
  PrintRunOf longPath(records(40), {"P", "Enter"}, [](TestRig& rig) {
    rig.printer.cannotBeReached("Cannot open the printer ", "/srv/" + std::string(70, 'p') + "/lp0",
                                ": Permission denied");
  });
  // The words around the path take 24 + 19 of the 74 columns, which leaves 31 for the path: 14
  // characters from its start, three dots and 14 from its end. The name of the device stays
  // readable that way.
  EXPECT_EQ(longPath.rig.text(20, 4, 75), "Cannot open the printer /srv/" + std::string(9, 'p') +
                                              "..." + std::string(10, 'p') +
                                              "/lp0: Permission denied\xB3");

  PrintRunOf answered(records(40), {"P", "Enter", "Enter"}, unreachable);
  EXPECT_EQ(answered.rig.text(20, 4, 74), std::string(74, ' '));
  EXPECT_EQ(answered.rig.text(22, 4, 17), "ENTER SELECTION: ");
}

TEST(ListingPrintout, EscWorksWhileThePrinterIsStuck) {
  struct Case {
    const char* what;
    int stuckAt;  // the attempt that sticks; 0: the spooler does not end
    std::optional<Key> key;
    Ended ended;
    size_t printed;
  } const cases[] = {
      {"Esc on a line: the reminder is left", 30, keys::kEsc, Ended::kReturned, 29},
      {"Esc while the spooler does not end", 0, keys::kEsc, Ended::kReturned, 64},
      {"another key on a line: a printer error", 30, Key::character('x'), Ended::kScriptSpent, 29},
      {"no key while the spooler does not end: a printer error", 0, std::nullopt,
       Ended::kScriptSpent, 64},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.clock.set(1988, 5, 17, 9, 5, 7);
    test::StuckPrinter printer(rig.printer, rig.terminal, c.stuckAt, c.key);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    ShellState state = stateWith(rig, records(40));
    script(rig.terminal, {"P", "Enter"});
    Ended ended =
        test::runScreen(rig, [&](Platform&) { return runAppointmentMenu(state, platform); });
    EXPECT_EQ(ended, c.ended) << c.what;
    EXPECT_EQ(rig.printer.lines.size(), c.printed) << c.what;
    EXPECT_EQ(rig.printer.jobs, 1) << c.what;
    EXPECT_EQ(printer.givenUp, c.ended == Ended::kReturned) << c.what;  // at once, not later
    if (ended == Ended::kScriptSpent) {
      EXPECT_EQ(rig.text(22, 4, 70), kPrinterError) << c.what;
    }
  }
}

// An end of the program (a signal, or the quit key) that comes while the printout runs or
// while its job is ended on the way out: the job is ended, the spooler's wait given up at
// once, and the end goes on after; an end met while leaving with Esc outranks the Esc.
TEST(ListingPrintout, AnEndOfTheProgramEndsTheJobFirstAndGoesOn) {
  enum class Comes { kAtThePrompt, kWhileStuck };
  struct Case {
    const char* what;
    Keys keys;    // after P and Enter
    int stuckAt;  // the attempt that sticks; 0: the spooler does not end
    std::optional<int> signal;
    std::optional<Key> keyWhileStuck;
    Comes comes;
    Ended ended;
    size_t printed;
    bool givenUp;  // the wait was given up through the watch
  } const cases[] = {
      {"SIGTERM at the last-page prompt",
       {},
       0,
       SIGTERM,
       {},
       Comes::kAtThePrompt,
       Ended::kEndRequested,
       65,
       true},
      {"SIGHUP at the last-page prompt",
       {},
       0,
       SIGHUP,
       {},
       Comes::kAtThePrompt,
       Ended::kEndRequested,
       65,
       true},
      {"SIGTERM while a line is stuck",
       {},
       30,
       SIGTERM,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       29,
       true},
      {"SIGTERM while the spooler does not end",
       {"Enter"},
       0,
       SIGTERM,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       65 + 64,
       true},
      {"Esc at the last-page prompt, SIGHUP while the job ends",
       {"Esc"},
       0,
       SIGHUP,
       {},
       Comes::kWhileStuck,
       Ended::kEndRequested,
       65,
       true},
      {"Ctrl-\\ at the last-page prompt",
       {"Ctrl-\\"},
       0,
       {},
       {},
       Comes::kAtThePrompt,
       Ended::kQuit,
       65,
       false},
      {"Esc at the last-page prompt, Ctrl-\\ while the job ends",
       {"Esc"},
       0,
       {},
       keys::kQuit,
       Comes::kWhileStuck,
       Ended::kQuit,
       65,
       true},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.clock.set(1988, 5, 17, 9, 5, 7);
    test::StuckPrinter printer(rig.printer, rig.terminal, c.stuckAt, c.keyWhileStuck);
    Platform platform{rig.screen, rig.terminal, rig.clock,  rig.files,
                      printer,    rig.commands, rig.speaker};
    ShellState state = stateWith(rig, records(60));
    script(rig.terminal, {"P", "Enter"});
    script(rig.terminal, c.keys);
    if (c.signal && c.comes == Comes::kAtThePrompt) rig.terminal.endRequest(*c.signal);
    if (c.signal && c.comes == Comes::kWhileStuck) printer.endRequestWhileStuck = c.signal;
    Ended ended =
        test::runScreen(rig, [&](Platform&) { return runAppointmentMenu(state, platform); });
    EXPECT_EQ(ended, c.ended) << c.what;
    EXPECT_EQ(rig.printer.lines.size(), c.printed) << c.what;
    EXPECT_EQ(rig.printer.jobs, 1) << c.what;
    EXPECT_EQ(printer.givenUp, c.givenUp) << c.what;
  }
}

TEST(ListingPrintout, PeriodicRecordsPrintAsListed) {
  PrintRunOf run({daily("198805171000", "09:00", "Take pills", "No "),
                  daily("198805171000", "12:05", "Lunch")},
                 {"P", "Enter"});
  ASSERT_EQ(run.rig.printer.lines.size(), 64u);
  EXPECT_EQ(run.rig.printer.lines[7], "       DAILY APPT   9:00 AM  No   Take pills");
  EXPECT_EQ(run.rig.printer.lines[8], "       DAILY APPT  12:05 PM  Yes  Lunch");
}

}  // namespace
}  // namespace orbloft
