// Outside input at its worst, for the readers of the appointment file, the help document,
// the example menu, menu and batch files in the editor, the settings line's colours and
// the menu origin: each row says what the program shows. Every row also checks that the
// program goes on waiting for keys, draws nothing off the screen, and leaves every file as
// it was (a file that could not be read whole above all).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "tests/editor/editor_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::TestRig;
using Keys = std::vector<std::string_view>;
using Lines = std::vector<std::string>;

// The screen, every row, for a failure message.
std::string screenOf(const TestRig& rig) {
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) text += std::to_string(r) + "|" + rig.row(r) + "\n";
  return text;
}

std::string repeatedLines(const std::string& line, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += line + "\r\n";
  return bytes;
}

// A settings line with the menu at (row, col) and the given menu colour fields.
std::string settings(std::string_view row, std::string_view col, std::string_view fg = " 2",
                     std::string_view bg = " 0") {
  std::string line(kNewMainSettingsLine);
  line.replace(19, 2, row);
  line.replace(27, 2, col);
  line.replace(34, 2, fg);
  line.replace(38, 2, bg);
  return line;
}

const std::string kShellMain =
    crlf({std::string(kNewMainSettingsLine), test::menuLine("P", "@APT", "Appointments")});
const std::string kEditorMain =
    crlf({std::string(kNewMainSettingsLine), test::menuLine("A", "GAMES", "Games of every kind")});

struct Case {
  const char* what;
  std::map<std::string, std::string> files;
  bool editor;  // K_EDIT, else K
  Keys keys;
  std::function<void(const TestRig&)> shows;
};

const Case kCases[] = {
    {"K_APT.DAT of 500 appointments: the listing shows them, adding is refused",
     {{"K_MAIN.DAT", kShellMain},
      {"K_APT.DAT", repeatedLines("1999/12/31  23:59 PM  Yes  Party", 500)}},
     false,
     {"P", "l", "PgDn", "PgDn", "Esc", "P", "a"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(22, 4, 44), "Appt max=90; Remove some before adding more.");
     }},
    {"K_APT.DAT of garbage: listed as it is, never announced",
     {{"K_MAIN.DAT", kShellMain},
      {"K_APT.DAT", crlf({"", "\x01\x02\xFF\xFE garbage", std::string(100000, 'x'), "\r\r",
                          std::string(3, '\0'), "/", "            D"})}},
     false,
     {"P", "l"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(4, 7, 10), "Year/Mo/Da");
       EXPECT_EQ(rig.text(8, 7, 60), std::string(60, 'x'));  // the long line, cut
     }},
    {"every kind with wrong columns: listed, never announced",
     {{"K_MAIN.DAT", kShellMain},
      {"K_APT.DAT",
       crlf({"1988/13/45  25:61 PM  Yes  Bad date", "1988/05/17  1x:30 PM  Yes  Bad hour",
             "19880517142 DAILY APPT  14:30 PM  Yes  Short stamp", "198805171000 DAILY APPT  14:3",
             "198805171000 WEEKLY XYZ  14:30 PM  Yes  Bad weekday",
             "198805171000 WEEKLY Tue  14:30 PM  Yes  Mixed case",
             "198805171000 MONTHLY 99  14:30 PM  Yes  Day 99",
             "198805171000 YRLY 13/45  14:30 PM  Yes  Month 13", "198805171000 X"})}},
     false,
     {"P", "l"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(6, 7, 36), "1988/13/45  25:61 PM  Yes  Bad date ");
       EXPECT_EQ(rig.text(9, 7, 17), "DAILY APPT  14:3 ");
       EXPECT_EQ(rig.text(12, 7, 33), "MONTHLY 99   2:30 PM  Yes  Day 99");
       EXPECT_EQ(rig.text(14, 7, 2), "X ");
     }},
    {"K_EHELP.DOC with no topics",
     {{"K_MAIN.DAT", kEditorMain}, {"K_EHELP.DOC", ""}},
     true,
     {"F1", "E"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(9, 3, 22), "Hit " + std::string(kEnterSymbol) + " to continue...");
     }},
    {"K_EHELP.DOC with 50 topics",
     {{"K_MAIN.DAT", kEditorMain},
      {"K_EHELP.DOC",
       [] {
         Lines lines;
         for (int t = 0; t < 50; ++t) {
           lines.insert(lines.end(), {"    Topic " + std::to_string(t), "-", "   Text", ""});
         }
         return crlf(lines);
       }()}},
     true,
     {"F1", "M"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(6, 5, 7), "Topic 9"); }},
    {"K_EHELP.DOC whose last topic has no terminator",
     {{"K_MAIN.DAT", kEditorMain},
      {"K_EHELP.DOC", crlf({"    Features", "-", "   The first line", "   The last line"})}},
     true,
     {"F1", "E"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(8, 4, 14), "The first line");
       EXPECT_EQ(rig.text(9, 4, 13), "The last line");
     }},
    {"K_EHELP.DOC with titles of 200 characters",
     {{"K_MAIN.DAT", kEditorMain},
      {"K_EHELP.DOC",
       repeatedLines(std::string(200, 'T') + "\r\n-\r\n   " + std::string(200, 'x') + "\r\n", 11)}},
     true,
     {"F1", "E"},
     [](const TestRig& rig) {
       // Title and text are cut at the box's right side, which stays.
       EXPECT_EQ(rig.text(6, 5, 10), std::string(10, 'T'));
       EXPECT_EQ(rig.text(6, 78, 1), "\xBF");
       EXPECT_EQ(rig.text(8, 77, 2), "x\xB3");
     }},
    {"K_EXPL1.DAT of two lines",
     {{"K_MAIN.DAT", kEditorMain},
      {"K_EHELP.DOC", repeatedLines("    Topic\r\n-\r\n   Text\r\n", 11)},
      {"K_EXPL1.DAT", crlf({test::menuLine("A", "GAMES", "Games"), test::menuLine("B", "X", "Y")})},
      {"K_SS.BAT", crlf({"echo example"})}},
     true,
     {"F1", "S"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(4, 1, 20), "A   GAMES      Games");
       for (int row = 5; row <= 10; ++row) EXPECT_EQ(rig.text(row, 1, 50), std::string(50, ' '));
     }},
    {"a menu file of 10,000 lines",
     {{"K_MAIN.DAT", kEditorMain + repeatedLines(test::menuLine("Z", "ZZZ", "More"), 10000)}},
     true,
     {"F2", "M", "A", "I", "N", "Enter"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(4, 1, 34), "A   GAMES      Games of every kind");
       EXPECT_EQ(rig.text(22, 1, 19), "Z   ZZZ        More");  // the 19th entry, the last shown
     }},
    {"a menu file of 100,000-character lines",
     {{"K_MAIN.DAT", crlf({std::string(kNewMainSettingsLine) + std::string(100000, 'S'),
                           "A   GAMES      " + std::string(100000, 'G')})}},
     true,
     {},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.text(4, 1, 50), "A   GAMES      " + std::string(35, 'G'));
     }},
    {"a batch file of 10,000 lines",
     {{"K_MAIN.DAT", kEditorMain}, {"X.BAT", repeatedLines("echo line", 10000)}},
     true,
     {"F6", "X", "Enter"},
     [](const TestRig& rig) {
       for (int row = 4; row <= 22; ++row) EXPECT_EQ(rig.text(row, 53, 10), "echo line ");
     }},
    {"a batch file of 100,000-character lines",
     {{"K_MAIN.DAT", kEditorMain}, {"X.BAT", repeatedLines("echo " + std::string(100000, 'b'), 3)}},
     true,
     {"F6", "X", "Enter"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(6, 53, 27), "echo " + std::string(22, 'b')); }},
    {"a batch file too large to be read whole is never replaced",
     {{"K_MAIN.DAT", kEditorMain}, {"X.BAT", repeatedLines("e", 1000001)}},
     true,
     {"F6", "X", "Enter", "F7", "Right", "Right", "Right", "n", "e", "w", "Enter", "F10", "y"},
     [](const TestRig& rig) {
       EXPECT_EQ(rig.row(23),
                 "Could not save X.BAT; hit " + std::string(kEnterSymbol) + " to continue... _");
       EXPECT_EQ(rig.row(24), "X.BAT is too large to open; it is kept as it is");
       EXPECT_EQ(rig.text(4, 53, 3), "new");  // still in the table
     }},
    {"colour fields 99 and -1, in the shell",
     {{"K_MAIN.DAT",
       crlf({settings(" 5", "24", "99", "-1"), test::menuLine("P", "@APT", "Appointments")})}},
     false,
     {},
     [](const TestRig& rig) {
       // The screen takes the values as they come: 99 is colour 3 of its 32, -1 reads as 0.
       EXPECT_EQ(rig.text(5, 24, 12), "Appointments");
       EXPECT_EQ(rig.screen.cell(5, 24), (Cell{'A', 99 & 31, 0}));
     }},
    {"colour fields 99 and -1, in the editor's F4",
     {{"K_MAIN.DAT",
       crlf({settings(" 5", "24", "99", "-1"), test::menuLine("A", "GAMES", "Games")})}},
     true,
     {"F4"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(7, 20, 7), " 99  0 "); }},
};

void checkRun(const TestRig& rig, const std::map<std::string, std::string>& files, int status) {
  EXPECT_EQ(status, -1) << "the program ended\n" << screenOf(rig);
  EXPECT_EQ(rig.screen.offScreenPlaces(), 0) << screenOf(rig);
  for (const auto& [name, bytes] : files) {
    EXPECT_TRUE(rig.readBytes(name) == bytes) << name << " was changed";
  }
  EXPECT_FALSE(rig.exists("K_APT.JRN")) << "something was announced";
}

TEST(BadInput, EachReaderShowsWhatItCanAndHarmsNothing) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.clock.set(1988, 5, 17, 14, 29, 50);
    for (const auto& [name, bytes] : c.files) rig.writeBytes(name, bytes);
    for (auto key : c.keys) rig.terminal.press(test::keyNamed(key));
    // Two minutes on: nothing is announced, nothing ends.
    rig.terminal.pause(std::chrono::seconds(120));
    const int status = c.editor ? test::runEditorOn(rig) : test::runShellOn(rig);
    checkRun(rig, c.files, status);
    c.shows(rig);
  }
}

// A hand-edited menu origin off the screen, in the shell and in the editor's F3 (where the
// arrows keep their limits) and F4: only what lies on the screen is drawn.
TEST(BadInput, AMenuOriginOffTheScreenDrawsOnlyWhatIsOnIt) {
  struct Origin {
    std::string_view row, col;
    int shownRow;             // where "Games" is drawn; 0 for nowhere
    std::string shownText;    // what is drawn of it at column 1, or at the origin
    std::string afterArrows;  // F3's header after Up and Left
  } const origins[] = {
      {" 0", "24", 0, "", "ROW 0 , COL 23"},
      {"99", "24", 0, "", "ROW 98, COL 23"},
      {" 5", " 0", 5, "ames", "ROW 4 , COL 0 "},
      {" 5", "99", 0, "", "ROW 4 , COL 98"},
  };
  for (const auto& origin : origins) {
    for (const Keys& keys : {Keys{}, Keys{"F3"}, Keys{"F3", "Up", "Left"}, Keys{"F4"}}) {
      const bool editor = !keys.empty();
      SCOPED_TRACE("ROW " + std::string(origin.row) + ", COL " + std::string(origin.col) + ", " +
                   (editor
                        ? "K_EDIT " + std::string(keys[0]) + (keys.size() > 1 ? " and arrows" : "")
                        : std::string("K")));
      TestRig rig;
      const std::map<std::string, std::string> files = {
          {"K_MAIN.DAT",
           crlf({settings(origin.row, origin.col), test::menuLine("A", "GAMES", "Games"),
                 test::menuLine("B", "CHESS", "Chess")})}};
      for (const auto& [name, bytes] : files) rig.writeBytes(name, bytes);
      for (auto key : keys) rig.terminal.press(test::keyNamed(key));
      const int status = editor ? test::runEditorOn(rig) : test::runShellOn(rig);
      checkRun(rig, files, status);
      if (keys.size() == 3) {
        EXPECT_EQ(rig.text(1, 60, 14), origin.afterArrows);
      } else if (keys.size() == 1 && keys[0] == "F4") {
        EXPECT_EQ(rig.text(4, 7, 34), " ORB*LOFT Color Selection Function");
      } else if (origin.shownRow == 0) {
        for (int row = 2; row <= 21; ++row) EXPECT_EQ(rig.row(row), "") << row;
      } else {
        EXPECT_EQ(rig.text(origin.shownRow, 1, 5), origin.shownText + " ");
      }
    }
  }
}

}  // namespace
}  // namespace orbloft
