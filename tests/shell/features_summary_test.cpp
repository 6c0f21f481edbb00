/*
 * K_FET.DOC is loaded into the shell state, the summary screen is run on scripted keys, and the
 * box it drew is read back. Loading and showing are separate steps: the screen works from what the
 * load left in the state, so a bad file shows up as a message in the box. The tests cover which
 * part of the file is shown, files that cannot be used, and the return to the menu.
 */
#include "shell/features_summary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::Ended;
using test::runScreen;
using test::shellStateFor;
using test::TestRig;

// Loads K_FET.DOC as start-up does and shows the summary until the script is spent.
Ended showSummary(TestRig& rig) {
  ShellState state = shellStateFor(rig);
  // Must come before the screen is run, since showFeaturesSummary is given the state and not the
  // file.
  loadFeatures(state, rig.files);
  return runScreen(rig, [&](Platform& platform) { return showFeaturesSummary(state, platform); });
}

TEST(FeaturesSummary, SeventeenLinesInTheBoxFromTheirFourthCharacter) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 14, 29, 50);
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("   feature " + std::to_string(i));
  lines[0] = "12345678" + std::string(80, 'w');  // longer than what is shown
  lines[1] = "ab";                               // shorter than three characters
  lines[2] = "\tx\ty";                           // tabs to stops of eight
  rig.writeLines("K_FET.DOC", lines);
  rig.terminal.keys({"x", "F1", "Down"}).pause(120s);  // ignored, clock line left alone
  EXPECT_EQ(showSummary(rig), Ended::kScriptSpent);

  // The time is still that of the opening, although the pause moved the clock on to 14:31:50.
  EXPECT_EQ(rig.text(1, 56, 22), "TUESDAY  5/17  2:29 PM");
  EXPECT_EQ(rig.text(2, 2, 30),
            std::string() + kTopLeft + kHorizontal + " ORB*LOFT Features Summary " + kHorizontal);
  EXPECT_EQ(rig.screen.cell(2, 78).ch, pcGlyph(kTopRight));
  EXPECT_EQ(rig.screen.cell(23, 2).ch, pcGlyph(kBottomLeft));
  // Characters 4 to 78 of the line are shown, 75 in columns 5 to 79; column 80 stays blank.
  EXPECT_EQ(rig.text(5, 5, 76), "45678" + std::string(70, 'w') + " ");
  EXPECT_EQ(rig.text(6, 3, 10), std::string(10, ' '));
  // Tabs are expanded before the first three characters are dropped. Done the other way round, the
  // cut would take the tabs and the x.
  EXPECT_EQ(rig.text(7, 5, 15), "     x       y ");  // from the 4th of "        x       y"
  for (int i = 4; i <= 17; ++i) {
    EXPECT_EQ(rig.text(i + 4, 5, 12), "feature " + std::to_string(i) + (i < 10 ? "   " : "  "));
  }
  EXPECT_EQ(rig.text(22, 5, 10), std::string(10, ' '));  // lines 18 and on are not used
  EXPECT_EQ(rig.row(25),
            std::string("  Hit ") + std::string(kEnterSymbol) + " to exit the Features Summary...");
  EXPECT_EQ(rig.screen.cell(12, 40), (Cell{' ', kCyan, kRed}));
  EXPECT_EQ(rig.screen.border(), kRed);

  for (const char* leave : {"Enter", "Esc"}) {
    TestRig again;
    again.writeLines("K_FET.DOC", lines);
    again.terminal.keys({"PgDn", leave});
    EXPECT_EQ(showSummary(again), Ended::kReturned) << leave;
  }
}

TEST(FeaturesSummary, AMissingShortOrUnreadableFileIsReportedInTheBox) {
  // Sixteen lines are one short of the 17 the box needs, and such a file counts as not found, just
  // like an absent one.
  struct Case {
    const char* what;
    std::function<void(const TestRig&)> make;
  } const cases[] = {
      {"missing", [](const TestRig&) {}},
      {"empty", [](const TestRig& rig) { rig.writeLines("K_FET.DOC", {}); }},
      {"16 lines",
       [](const TestRig& rig) {
         rig.writeLines("K_FET.DOC", test::numberedLines(16, "   feature "));
       }},
      {"a FIFO",
       [](const TestRig& rig) { ::mkfifo((rig.dir.path() / "K_FET.DOC").c_str(), 0644); }},
      {"a link to the terminal",
       [](const TestRig& rig) {
         std::filesystem::create_symlink("/dev/tty", rig.dir.path() / "K_FET.DOC");
       }},
  };
  for (const auto& c : cases) {
    TestRig rig;
    c.make(rig);
    // No key is queued, so this also shows that loading a FIFO or a terminal link comes back
    // instead of waiting for input.
    EXPECT_EQ(showSummary(rig), Ended::kScriptSpent) << c.what;
    // Two spaces, 26 characters of message and 47 spaces fill the 75 columns between the sides of
    // the box.
    EXPECT_EQ(rig.row(5), std::string(" ") + kVertical + "  FEATURES FILE NOT FOUND..." +
                              std::string(47, ' ') + kVertical)
        << c.what;
    // The row below is blank, so the lines of a file that is too short are not shown in part.
    EXPECT_EQ(rig.row(6), std::string(" ") + kVertical + std::string(75, ' ') + kVertical)
        << c.what;
  }
}

TEST(FeaturesSummary, FromTheMenuAndBack) {
  TestRig rig;
  test::writeDocumentsMenu(rig);
  rig.terminal.keys({"F3", "Enter"});
  test::runShellOn(rig);
  EXPECT_EQ(rig.text(5, 24, 12), "Instructions");
  // Green on black is the menu's colouring, so the summary's cyan on red is gone after Enter.
  EXPECT_EQ(rig.screen.cell(5, 24), (Cell{'I', kGreen, kBlack}));
}

}  // namespace
}  // namespace orbloft
