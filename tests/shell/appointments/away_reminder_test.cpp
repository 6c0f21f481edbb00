#include "shell/appointments/away_reminder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/glyphs.h"
#include "shell/appointments/away_box.h"
#include "tests/shell/appointments/appointment_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::daily;
using test::fileOf;
using test::menuLine;
using test::oneTime;
using test::TestRig;
using test::writeMenu;

using Lines = std::vector<std::string>;

// What reached the user while away: the bells rung, and the notification command's
// arguments, in order.
struct RecordingNotice : AwayNotice {
  void ringBell(int times) override { bells.push_back(times); }
  std::string notify(std::string_view title, std::string_view text) override {
    notified.push_back(std::string(title) + "|" + std::string(text));
    return "";
  }
  std::vector<int> bells;
  Lines notified;
};

const std::string kContinue = "Hit " + std::string(kEnterSymbol) + " to continue... _";
// The same text is expected in the journal and in the box, so one constant serves both.
const std::string kDailyLine = "Appt trig  5-17-1988 14:30 --> DAILY APPT  14:30 PM  Take pills";
const std::string kOneTimeLine = "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist";

// A menu whose entries run a command (C) and the command processor (D).
void writeCommandMenu(const TestRig& rig) {
  writeMenu(rig, "MAIN", {menuLine("C", "SLEEP", "A command"), menuLine("D", "@DOS", "Shell")});
}

int runShellWith(TestRig& rig, AwayNotice& notice, Lines announcedAway = {}) {
  try {
    // A result of -1 means that the shell was still waiting for input when the script ran out, not
    // that it ended by itself.
    return runShell(rig.platform, nullptr, notice, std::move(announcedAway));
  } catch (const test::ScriptSpent&) {
    return -1;
  }
}

// The user is away in the program while the clock passes 14:30: K's wait calls the watch at
// the change of minute. Each row starts the program another way.
TEST(AwayReminder, WhatFallsDueInACommandIsAnnouncedThereAndShownWhenTheMenuComesBack) {
  for (const std::string key : {"C", "D"}) {
    SCOPED_TRACE("entry " + key);
    TestRig rig;
    writeCommandMenu(rig);
    // Ten seconds before the minute, so the advance of 10 s in the lambda lands exactly on
    // 14:30:00.
    rig.clock.set(1988, 5, 17, 14, 29, 50);
    const std::string audible = daily("198805170900", "14:30");
    const std::string silent = oneTime("1988/05/17", "14:30", "Dentist", "No ");
    const std::string later = daily("198805170900", "15:00");
    // The silent record stands first in the file, and the announcements are expected in file
    // order.
    rig.writeBytes("K_APT.DAT", fileOf({silent, audible, later}));
    auto away = [&] {
      rig.clock.advance(10s);
      ASSERT_NE(rig.commands.minuteWatch(), nullptr);
      rig.commands.minuteWatch()->minutePassed();
      // A second wake in the same minute announces nothing again.
      rig.commands.minuteWatch()->minutePassed();
    };
    // Both hooks get the same action, so the expectations below hold whichever way the entry
    // starts its program.
    rig.commands.onRun = [&](std::string_view) { away(); };
    rig.commands.onInteractive = away;
    RecordingNotice notice;
    std::string boxShown;
    rig.terminal.keys({key});
    // The box must be read between the two scripted keys, because Enter takes it off the screen.
    rig.terminal.then([&] {
      boxShown = rig.text(3, 1, 80) + "\n" + rig.row(4) + "\n" + rig.row(5) + "\n" + rig.row(7);
    });
    rig.terminal.keys({"Enter"}).pause(2s);
    EXPECT_EQ(runShellWith(rig, notice), -1);

    // One ring is for the record with "No " in its audible column, five for the audible one. The
    // second wake adds none.
    EXPECT_EQ(notice.bells, (std::vector<int>{1, 5}));
    EXPECT_EQ(notice.notified, (Lines{"ORB*LOFT reminder|05/17  14:30: Dentist",
                                      "ORB*LOFT reminder|DAILY APPT  14:30: Take pills"}));
    EXPECT_EQ(rig.readBytes("K_APT.JRN"), fileOf({kOneTimeLine, kDailyLine}));
    // The one-time record is gone once announced. The daily one stays, with its stamp moved from
    // 09:00 to 14:30 so that it does not fall due again in that minute, and the 15:00 record is
    // unchanged.
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({daily("198805171430", "14:30"), later}));
    // Each row of the box is 80 wide: two borders around 78 characters of text. The prompt has a
    // blank before it, which leaves 77 to fill.
    EXPECT_EQ(boxShown, "\xDA\xC4 While you were away: " + repeated(kHorizontal, 55) + "\xBF\n" +
                            "\xB3" + kOneTimeLine + std::string(78 - kOneTimeLine.size(), ' ') +
                            "\xB3\n\xB3" + kDailyLine + std::string(78 - kDailyLine.size(), ' ') +
                            "\xB3\n\xB3 " + kContinue + std::string(77 - kContinue.size(), ' ') +
                            "\xB3");
    // After Enter the menu, and no alert box for what was announced away.
    EXPECT_EQ(rig.text(5, 24, 9), "A command");
    EXPECT_EQ(rig.speaker.beeps, 0);
  }
}

// While K waits at one of its own screens, what falls due is announced at its minute as in a
// command: the bell, the notification, the journal line and the record's stamp; the screen
// stays as it is, its clock line going on, and the menu, when it comes back, shows the box
// first and no alert. A daily appointment is not left to the menu, where over an hour late
// it would be skipped for the day.
TEST(AwayReminder, WhatFallsDueAtAScreenOfKIsAnnouncedThere) {
  struct Case {
    const char* what;
    Lines keys;  // from the menu to the screen
    std::chrono::minutes waited;
    int row;  // a row of the screen that stands while it waits, and what it shows
    std::string shown;
    Lines back;  // from the screen to the menu
  } const cases[] = {
      {"the selection menu", {"A"}, 0min, 5, "Add One-Time Appointment", {"Esc"}},
      {"the selection menu, over an hour", {"A"}, 100min, 5, "Add One-Time Appointment", {"Alt-M"}},
      {"a form's field", {"A", "D"}, 0min, 9, "HOUR  MINUTE  PM  AUDIBLE", {"Esc"}},
      {"the listing", {"A", "L"}, 0min, 4, "Year/Mo/Da    Time    Aud", {"Esc"}},
      {"the listing's printing", {"A", "P"}, 0min, 22, "Turn on Printer and align", {"Esc"}},
      {"the instructions", {"I"}, 0min, 1, "The manual", {"Esc"}},
      {"a print question", {"I", "F1"}, 0min, 1, "Do you feed paper", {"Esc"}},
      {"the features summary", {"F"}, 0min, 5, "A feature", {"Enter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    writeMenu(rig, "MAIN",
              {menuLine("A", "@APT", "Appointments"), menuLine("I", "@INST", "Instructions"),
               menuLine("F", "@FEAT", "Features")});
    rig.writeLines("K_MENU.DOC", {"The manual"});
    rig.writeLines("K_FET.DOC", Lines(17, "   A feature"));
    rig.clock.set(1988, 5, 17, 14, 29, 50);
    const std::string later = daily("198805170900", "18:00");
    rig.writeBytes("K_APT.DAT", fileOf({daily("198805170900", "14:30"), later}));
    RecordingNotice notice;
    std::string atTheScreen, clockLine, box, menu;
    for (const auto& key : c.keys) rig.terminal.press(test::keyNamed(key));
    rig.terminal.pause(20s + c.waited);
    rig.terminal.then([&] {
      atTheScreen = rig.row(c.row);
      clockLine = rig.row(1);
    });
    for (const auto& key : c.back) rig.terminal.press(test::keyNamed(key));
    rig.terminal.then([&] { box = rig.text(3, 1, 24) + "|" + rig.row(4); });
    rig.terminal.keys({"Enter"}).then([&] { menu = rig.row(5); });
    EXPECT_EQ(runShellWith(rig, notice), -1);

    EXPECT_EQ(notice.bells, (std::vector<int>{5}));
    EXPECT_EQ(notice.notified, (Lines{"ORB*LOFT reminder|DAILY APPT  14:30: Take pills"}));
    EXPECT_EQ(rig.readBytes("K_APT.JRN"), fileOf({kDailyLine}));
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({daily("198805171430", "14:30"), later}));
    EXPECT_NE(atTheScreen.find(c.shown), std::string::npos) << atTheScreen;
    if (std::string(c.what).rfind("the selection menu", 0) == 0) {
      // The reminder's own screens keep their clock line.
      EXPECT_EQ(clockLine.substr(clockLine.find_first_not_of(' ')),
                c.waited == 0min ? "TUESDAY  5/17  2:30 PM" : "TUESDAY  5/17  4:10 PM");
    }
    EXPECT_EQ(box, "\xDA\xC4 While you were away: |\xB3" + kDailyLine +
                       std::string(78 - kDailyLine.size(), ' ') + "\xB3");
    EXPECT_NE(menu.find("Appointments"), std::string::npos) << menu;
    EXPECT_EQ(rig.speaker.beeps, 0);  // no alert box
  }
}

// The removal screen shows the list as it was when the screen opened; what falls due while
// it stands changes the records under it (a periodic one gets its new stamp, a one-time one
// goes). The records the user marks there still go, and none that went comes back.
TEST(AwayReminder, WhatFallsDueAtTheRemovalScreenCanStillBeRemovedThere) {
  struct Case {
    const char* what;
    Lines keys;  // at the removal screen, after 14:30
    Lines left;
  } const cases[] = {
      {"the daily one, stamped meanwhile",
       {"Down", "R", "Enter"},
       {daily("198805170900", "18:00")}},
      {"the later one", {"Down", "Down", "R", "Enter"}, {daily("198805171430", "14:30")}},
      {"both", {"Down", "R", "R", "Enter"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    writeMenu(rig, "MAIN", {menuLine("A", "@APT", "Appointments")});
    rig.clock.set(1988, 5, 17, 14, 29, 50);
    rig.writeBytes("K_APT.DAT",
                   fileOf({oneTime("1988/05/17", "14:30", "Dentist", "No "),
                           daily("198805170900", "14:30"), daily("198805170900", "18:00")}));
    RecordingNotice notice;
    rig.terminal.keys({"A", "R"}).pause(20s);
    for (const auto& key : c.keys) rig.terminal.press(test::keyNamed(key));
    rig.terminal.keys({"Esc", "Enter"});
    EXPECT_EQ(runShellWith(rig, notice), -1);
    EXPECT_EQ(rig.readBytes("K_APT.JRN"), fileOf({kOneTimeLine, kDailyLine}));
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(c.left));
  }
}

TEST(AwayReminder, TheBoxIsInTheAppointmentColoursAndShownOnce) {
  TestRig rig;
  writeCommandMenu(rig);
  rig.clock.set(1988, 5, 17, 14, 31, 0);
  NoAwayNotice notice;
  std::vector<Cell> cells;
  std::string afterEnter;
  rig.terminal.then([&] { cells = {rig.screen.cell(4, 2), rig.screen.cell(6, 26)}; });
  // The pause runs over two changes of minute, so a box that came back with a later minute would
  // cover the menu text read next.
  rig.terminal.keys({"Enter"}).pause(2min);
  rig.terminal.then([&] { afterEnter = rig.text(5, 24, 9); });
  EXPECT_EQ(runShellWith(rig, notice, {kDailyLine}), -1);
  // The line starts in column 2, just inside the border. The prompt starts in column 3 and is 24
  // characters long, which puts its cursor in column 26.
  EXPECT_EQ(cells, (std::vector<Cell>{{'A', kCyan, kRed}, {'_', blinkingBright(kCyan), kRed}}));
  EXPECT_EQ(afterEnter, "A command");
  EXPECT_EQ(rig.screen.border(), kBlack);
}

TEST(AwayReminder, NothingAnnouncedShowsNoBox) {
  TestRig rig;
  writeCommandMenu(rig);
  rig.clock.set(1988, 5, 17, 14, 29, 50);
  rig.writeBytes("K_APT.DAT", fileOf({daily("198805170900", "15:00")}));
  rig.commands.onRun = [&](std::string_view) {
    rig.clock.advance(10s);
    rig.commands.minuteWatch()->minutePassed();
  };
  RecordingNotice notice;
  std::string shown;
  // No Enter is scripted after the command: the menu must come back without a key, as a box would
  // wait for one.
  rig.terminal.keys({"C"}).then([&] { shown = rig.text(5, 24, 9); });
  EXPECT_EQ(runShellWith(rig, notice), -1);
  EXPECT_EQ(shown, "A command");
  EXPECT_TRUE(notice.bells.empty());
  EXPECT_FALSE(rig.exists("K_APT.JRN"));
}

// More announcements than a page holds: Enter shows the next page, Esc leaves at once.
TEST(AwayReminder, TheBoxPages) {
  Lines lines;
  for (int i = 0; i < 20; ++i) lines.push_back("Appt trig line " + std::to_string(i));
  for (const std::string leave : {"Enter", "Esc"}) {
    SCOPED_TRACE(leave);
    TestRig rig;
    writeCommandMenu(rig);
    rig.clock.set(1988, 5, 17, 14, 31, 0);
    NoAwayNotice notice;
    std::string first, second;
    rig.terminal.then([&] { first = rig.row(20) + "|" + rig.row(22); });
    rig.terminal.keys({leave});
    rig.terminal.then([&] { second = rig.row(4) + "|" + rig.row(6) + "|" + rig.text(5, 24, 9); });
    EXPECT_EQ(runShellWith(rig, notice, lines), -1);
    EXPECT_EQ(first,
              "\xB3"
              "Appt trig line 16" +
                  std::string(61, ' ') + "\xB3|\xB3 " + kContinue +
                  std::string(77 - kContinue.size(), ' ') + "\xB3");
    if (leave == "Enter") {
      EXPECT_EQ(second.substr(0, 81),
                "\xB3"
                "Appt trig line 17" +
                    std::string(61, ' ') + "\xB3|");
      EXPECT_EQ(second.substr(81, 80),
                "\xB3"
                "Appt trig line 19" +
                    std::string(61, ' ') + "\xB3");
    } else {
      // The menu text is the part after the last bar, since the rows before it may hold anything
      // here.
      EXPECT_EQ(second.substr(second.rfind('|') + 1), "A command");
    }
  }
}

TEST(AwayRows, LinesTakeRowsOfTheBoxWidth) {
  const std::string full(78, 'x');
  struct Row {
    Lines lines;
    Lines rows;
  } rows[] = {
      {{"one  ", "two"}, {"one", "two"}},
      {{full}, {full}},
      {{full + "yz   "}, {full, "    yz"}},
      {{full + std::string(74, 'y') + "z"}, {full, "    " + std::string(74, 'y'), "    z"}},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(awayRows(rows[i].lines), rows[i].rows) << "row " << i;
  }
  // The limit lies between 17 and 18 rows: the 18th opens a second page of its own, and no lines
  // give no pages, hence no box.
  EXPECT_EQ(awayPages(Lines(17, "a")).size(), 1u);
  EXPECT_EQ(awayPages(Lines(18, "a")).size(), 2u);
  EXPECT_EQ(awayPages(Lines(18, "a"))[1], Lines{"a"});
  EXPECT_TRUE(awayPages({}).empty());
}

}  // namespace
}  // namespace orbloft
