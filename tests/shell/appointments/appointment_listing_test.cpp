#include "shell/appointments/appointment_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::Ended;
using test::fileOf;
using test::oneTime;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

using Records = std::vector<std::string>;
using Keys = std::vector<std::string>;

const Cell kBlockCursor{pcGlyph(kBlock), blinking(kCyan), kRed};
const Cell kMarkCursor{'R', blinking(kCyan), kRed};

// n daily records at 01:00, 02:00 ..., in order; the note is the record's number.
Records dailies(int n) {
  Records records;
  for (int i = 1; i <= n; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i / 60, i % 60);
    records.push_back(daily("198805171000", time, "Appt " + std::to_string(i)));
  }
  return records;
}

// The row of the listing that shows a record: its mark, a blank and its display line.
std::string listed(char mark, const std::string& shown) {
  std::string row = std::string(1, mark) + " " + shown;
  row.resize(70, ' ');
  return row;
}

struct ListingRun {
  TestRig rig;
  ShellState state;
  Ended ended;

  ListingRun(const Records& records, const Keys& keys) {
    rig.writeBytes("K_APT.DAT", fileOf(records));
    state = stateWith(rig, records);
    script(rig.terminal, keys);
    ended = runAppointments(rig, state);
  }
};

TEST(AppointmentListing, ListModePagesOfFifteen) {
  const Records records = dailies(16);
  ListingRun page0(records, {"L"});
  const auto& rig = page0.rig;
  EXPECT_EQ(rig.row(4), " \xB3    Year/Mo/Da    Time    Aud              REMINDER NOTE" +
                            std::string(19, ' ') + "\xB3");
  EXPECT_EQ(rig.text(5, 7, 67),
            "----------  --------  ---  ----------------------------------------");
  EXPECT_EQ(rig.text(6, 5, 70), listed(' ', "DAILY APPT   0:01 AM  Yes  Appt 1"));
  EXPECT_EQ(rig.text(20, 5, 70), listed(' ', "DAILY APPT   0:15 AM  Yes  Appt 15"));
  EXPECT_EQ(rig.text(22, 4, 60), "The \"Aud\" column shows whether the audible alarm is enabled.");
  EXPECT_EQ(rig.row(24), " COMMANDS: PgDn, PgUp, Hit " + std::string(kEnterSymbol) +
                             " to exit Appointment Listing.");
  EXPECT_EQ(rig.text(21, 2, 1), "\xC3");  // the frame stays whole

  ListingRun page1(records, {"L", "PgDn"});
  EXPECT_EQ(page1.rig.text(6, 5, 70), listed(' ', "DAILY APPT   0:16 AM  Yes  Appt 16"));
  for (int row = 7; row <= 20; ++row) EXPECT_EQ(page1.rig.text(row, 5, 70), std::string(70, ' '));

  ListingRun noFurther(records, {"L", "PgDn", "PgDn", "PgUp"});
  EXPECT_EQ(noFurther.rig.text(6, 5, 70), listed(' ', "DAILY APPT   0:01 AM  Yes  Appt 1"));
  ListingRun noEarlier(records, {"L", "PgUp", "Down", "x"});
  EXPECT_EQ(noEarlier.rig.text(6, 5, 70), listed(' ', "DAILY APPT   0:01 AM  Yes  Appt 1"));
  EXPECT_EQ(noEarlier.rig.screen.cell(6, 5), (Cell{' ', kCyan, kRed}));  // no cursor here

  ListingRun fifteen(dailies(15), {"L", "PgDn"});
  EXPECT_EQ(fifteen.rig.text(6, 5, 70), listed(' ', "DAILY APPT   0:01 AM  Yes  Appt 1"));

  // A file edited to hold more than 90: all of them, on more pages.
  ListingRun many(dailies(95), {"L", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn"});
  EXPECT_EQ(many.rig.text(6, 5, 70), listed(' ', "DAILY APPT   1:31 AM  Yes  Appt 91"));
  EXPECT_EQ(many.rig.text(10, 5, 70), listed(' ', "DAILY APPT   1:35 AM  Yes  Appt 95"));
  EXPECT_EQ(many.rig.text(11, 5, 70), std::string(70, ' '));
}

TEST(AppointmentListing, LeavingBlanksTheListingAndShowsTheMenu) {
  for (const Keys& keys : {Keys{"L", "Enter"}, Keys{"l", "PgDn", "Alt-M"}, Keys{"R", "Alt-M"}}) {
    ListingRun run(dailies(20), keys);
    EXPECT_EQ(run.ended, Ended::kScriptSpent);
    EXPECT_EQ(run.rig.text(4, 5, 72), std::string(72, ' ')) << keys[0];
    EXPECT_EQ(run.rig.text(20, 5, 72), std::string(72, ' ')) << keys[0];
    EXPECT_EQ(run.rig.text(16, 25, 23), "  L - List appointments") << keys[0];
    EXPECT_EQ(run.rig.row(24), "") << keys[0];
    EXPECT_EQ(run.rig.text(22, 4, 16), "ENTER SELECTION:") << keys[0];
    EXPECT_EQ(run.state.appointments.records.size(), 20u);
  }
}

TEST(AppointmentListing, RemoveModeMarksAndCursor) {
  ListingRun start(dailies(16), {"R"});
  EXPECT_EQ(start.rig.row(24), " COMMANDS: \x19,\x18,PgDn,PgUp, Space = delete \"R\", " +
                                   std::string(kEnterSymbol) + " = remove selected appts.");
  EXPECT_EQ(start.rig.text(22, 4, 73),
            "Place an \"R\" before all appointments to be Removed.  Column Aud= Audible.");
  EXPECT_EQ(start.rig.screen.cell(6, 5), kBlockCursor);

  // R marks and moves down; Up moves back; Space clears and moves down.
  ListingRun marking(dailies(16), {"R", "r", "R", "Up", "Space"});
  EXPECT_EQ(marking.rig.screen.cell(6, 5), (Cell{'R', kCyan, kRed}));
  EXPECT_EQ(marking.rig.screen.cell(7, 5), (Cell{' ', kCyan, kRed}));
  EXPECT_EQ(marking.rig.screen.cell(8, 5), kBlockCursor);

  // Marking the last record of a page leaves the cursor on it; the marks stay with their
  // records through PgDn and PgUp.
  Keys keys = {"R"};
  for (int i = 0; i < 14; ++i) keys.push_back("Down");
  keys.push_back("R");
  ListingRun last(dailies(16), keys);
  EXPECT_EQ(last.rig.screen.cell(20, 5), kMarkCursor);
  keys.insert(keys.end(), {"Down", "PgDn", "R"});
  ListingRun paged(dailies(16), keys);
  EXPECT_EQ(paged.rig.screen.cell(6, 5), kMarkCursor);  // record 16, marked, cursor on it
  keys.push_back("PgUp");
  ListingRun back(dailies(16), keys);
  EXPECT_EQ(back.rig.screen.cell(6, 5), kBlockCursor);
  EXPECT_EQ(back.rig.screen.cell(20, 5), (Cell{'R', kCyan, kRed}));
  EXPECT_EQ(back.rig.text(20, 7, 17), "DAILY APPT   0:15");

  // On a short page the cursor stops at the last record; below it R does nothing.
  ListingRun shortPage(dailies(2), {"R", "Down", "Down", "Down", "R"});
  EXPECT_EQ(shortPage.rig.screen.cell(7, 5), kMarkCursor);
  EXPECT_EQ(shortPage.rig.screen.cell(8, 5), (Cell{' ', kCyan, kRed}));
}

TEST(AppointmentListing, EnterRemovesTheMarkedRecords) {
  const Records records = dailies(20);
  // Records 1, 3 and 17 (on page 1).
  ListingRun run(records, {"R", "R", "Down", "R", "PgDn", "Down", "R", "Enter"});
  Records kept;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i != 0 && i != 2 && i != 16) kept.push_back(records[i]);
  }
  EXPECT_EQ(run.state.appointments.records, kept);
  EXPECT_EQ(run.rig.readBytes("K_APT.DAT"), fileOf(kept));
  EXPECT_EQ(run.rig.text(16, 25, 23), "  L - List appointments");

  // The removal's message reaches the terminal before the records go.
  TestRig sent;
  ShellState shownState = stateWith(sent, records);
  std::vector<std::string> shown;
  sent.terminal.onShow([&] {
    shown.push_back(sent.text(22, 4, 33));
    EXPECT_EQ(sent.readBytes("K_APT.DAT"), fileOf(records));
  });
  script(sent.terminal, {"R", "R", "Enter"});
  runAppointments(sent, shownState);
  EXPECT_EQ(shown, (std::vector<std::string>{"Removing selected appointments..."}));
  EXPECT_EQ(sent.readBytes("K_APT.DAT"), fileOf(Records(records.begin() + 1, records.end())));

  // Enter with no marks, Alt-M or Esc after marking: nothing removed, the file untouched.
  const std::string asWritten = "198805171000 DAILY APPT  01:00 AM  Yes  Odd\n";
  for (const Keys& keys : {Keys{"R", "Enter"}, Keys{"R", "R", "Alt-M"}, Keys{"R", "R", "Esc"},
                           Keys{"R", "R", "Space", "Enter"}}) {
    TestRig rig;
    rig.writeBytes("K_APT.DAT", asWritten);
    ShellState state = stateWith(rig);  // read from the file as written
    script(rig.terminal, keys);
    runAppointments(rig, state);
    EXPECT_EQ(state.appointments.records.size(), 1u) << keys.back();
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), asWritten) << keys.back();
  }

  // An empty list: the cursor stands on the first row and Enter leaves.
  ListingRun empty({}, {"R", "Down", "R", "Enter"});
  EXPECT_EQ(empty.rig.text(16, 25, 23), "  L - List appointments");
  EXPECT_EQ(empty.rig.readBytes("K_APT.DAT"), "");
}

}  // namespace
}  // namespace orbloft
