// Every write path against disks that fail: K_BAT.BAT, K_APT.DAT, K_APT.JRN, a menu file and
// a batch file, each against a write that fails through the seam, a file size limit
// (ulimit -f), a full file system and a read-only one. The fault comes while the program
// runs; the screen then says why in the program's own words, the old file is intact, the
// program goes on, and what it held in memory is still there.
#include "tests/harness/failing_disk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "tests/editor/editor_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::TestRig;
using Keys = std::vector<std::string_view>;

// The screen, every row, for a failure message.
std::string screenOf(const TestRig& rig) {
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) text += std::to_string(r) + "|" + rig.row(r) + "\n";
  return text;
}

// Whether some row of the screen holds the text.
bool onScreen(const TestRig& rig, std::string_view text) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    if (rig.row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

struct Fault {
  const char* name;
  std::string reason;  // the system's words for it, as the screen shows them
  bool ownFileSystem;  // the fault needs a file system of the test's own
  std::function<void(TestRig&)> apply;
};

const Fault kFaults[] = {
    {"the seam fails the next write", "No space left on device", false,
     [](TestRig& rig) {
       rig.files.injectWriteFaults([seen = 0](WriteStep step) mutable {
         return step == WriteStep::kWrite && ++seen == 1 ? ENOSPC : 0;
       });
     }},
    {"a file size limit of 0 (ulimit -f 0)", "File too large", false,
     [](TestRig&) {
       struct rlimit limit {};
       ::getrlimit(RLIMIT_FSIZE, &limit);
       limit.rlim_cur = 0;
       ::setrlimit(RLIMIT_FSIZE, &limit);
     }},
    {"a full file system", "No space left on device", true,
     [](TestRig& rig) { test::fillFileSystem(rig.dir.path()); }},
    {"a read-only file system", "Read-only file system", true,
     [](TestRig& rig) { test::makeReadOnly(rig.dir.path()); }},
};

// A main menu for the shell's paths: a hand-off and the appointment reminder.
void writeShellMenu(const TestRig& rig) {
  test::writeMenu(
      rig, "MAIN",
      {test::menuLine("A", "%GAMES", "Games"), test::menuLine("P", "@APT", "Appointments")});
}
const std::string kDaily = "198805171000 DAILY APPT  14:30 PM  No   Take pills";

struct WritePath {
  const char* name;
  std::string file;  // the file the write would replace or add to
  std::function<void(TestRig&)> setUp;
  bool editor;     // K_EDIT, else K
  Keys before;     // up to the moment of the fault
  Keys write;      // the keys that make the program write
  int messageRow;  // where it says it could not (the reason may be on the row below)
  std::string message;
  Keys goOn;                                 // after the message: the program goes on
  std::function<void(const TestRig&)> kept;  // what it holds in memory is still there
};

const WritePath kPaths[] = {
    {"K_BAT.BAT, handing a program over",
     "K_BAT.BAT",
     writeShellMenu,
     false,
     {},
     {"A"},
     23,
     "The program was not handed over. Hit " + std::string(kEnterSymbol) + " to continue...",
     {"Enter"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(5, 24, 5), "Games"); }},
    {"K_APT.DAT, adding an appointment",
     "K_APT.DAT",
     [](TestRig& rig) {
       writeShellMenu(rig);
       rig.writeLines("K_APT.DAT", {kDaily});
     },
     false,
     {"P"},
     {"d", "1", "5", "3", "0", "n", "D", "e", "n", "t", "i", "s", "t", "Enter"},
     22,
     "Hit " + std::string(kEnterSymbol) + " to continue...",
     {"Enter", "l"},
     [](const TestRig& rig) {
       EXPECT_TRUE(onScreen(rig, "DAILY APPT   3:30 PM  No   Dentist")) << screenOf(rig);
       EXPECT_TRUE(onScreen(rig, "DAILY APPT   2:30 PM  No   Take pills")) << screenOf(rig);
     }},
    {"K_APT.JRN, announcing an appointment",
     "K_APT.JRN",
     [](TestRig& rig) {
       writeShellMenu(rig);
       rig.writeLines("K_APT.DAT", {kDaily});
       // Made by an earlier change: it locks on a file system that has turned read-only.
       rig.writeBytes("K_APT.LCK", "");
       rig.clock.set(1988, 5, 17, 14, 29, 50);
     },
     false,
     {},
     {},
     17,
     "K_APT.JRN",
     {"Enter"},
     [](const TestRig& rig) {
       // The announcement was taken note of: it does not come again.
       EXPECT_FALSE(onScreen(rig, "Appointment Reminder for:")) << screenOf(rig);
       EXPECT_EQ(rig.text(5, 24, 5), "Games");
     }},
    {"a menu file, saving it in the editor",
     "K_MAIN.DAT",
     [](TestRig& rig) { test::writeMain(rig, {test::menuLine("A", "GAMES", "Games")}); },
     true,
     {"F7"},
     {"Z", "Enter", "F10", "y"},
     23,
     "Could not save K_MAIN.DAT; hit " + std::string(kEnterSymbol) + " to continue... _",
     {"Enter"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(4, 1, 2), "Z "); }},
    {"a batch file, saving it in the editor",
     "X.BAT",
     [](TestRig& rig) {
       test::writeMain(rig, {});
       rig.writeLines("X.BAT", {"echo old"});
     },
     true,
     {"F6", "X", "Enter", "F7", "Right", "Right", "Right"},
     {"e", "c", "h", "o", " ", "n", "e", "w", "Enter", "F10", "y"},
     23,
     "Could not save X.BAT; hit " + std::string(kEnterSymbol) + " to continue... _",
     {"Enter"},
     [](const TestRig& rig) { EXPECT_EQ(rig.text(4, 53, 8), "echo new"); }},
};

TEST(FailingDisk, EveryWritePathSaysSoKeepsTheOldFileAndGoesOn) {
  for (const auto& path : kPaths) {
    for (const auto& fault : kFaults) {
      SCOPED_TRACE(std::string(path.name) + ", " + fault.name);
      TestRig rig;
      test::inChildProcess([&] {
        if (fault.ownFileSystem) test::mountOwnFileSystem(rig.dir.path(), 256 * 1024);
        path.setUp(rig);
        std::string old;
        bool existed = false;
        for (auto key : path.before) rig.terminal.press(test::keyNamed(key));
        // The shell's start-up has written K_BAT.BAT by now; the disk fails from here on.
        rig.terminal.then([&] {
          old = rig.readBytes(path.file);
          existed = rig.exists(path.file);
          fault.apply(rig);
        });
        for (auto key : path.write) rig.terminal.press(test::keyNamed(key));
        if (path.write.empty()) rig.terminal.pause(std::chrono::seconds(15));
        rig.terminal.then([&] {
          const std::string said = rig.row(path.messageRow) + rig.row(path.messageRow + 1);
          EXPECT_NE(said.find(path.message), std::string::npos) << screenOf(rig);
          EXPECT_NE(said.find(fault.reason), std::string::npos) << screenOf(rig);
          EXPECT_EQ(rig.readBytes(path.file), old);
          EXPECT_EQ(rig.exists(path.file), existed);
        });
        for (auto key : path.goOn) rig.terminal.press(test::keyNamed(key));
        // A minute on: the program still waits for keys, and nothing came back.
        rig.terminal.pause(std::chrono::seconds(60));
        const int status = path.editor ? test::runEditorOn(rig) : test::runShellOn(rig);
        EXPECT_EQ(status, -1) << "the program ended";
        EXPECT_TRUE(rig.terminal.spent());
        path.kept(rig);
        EXPECT_EQ(rig.readBytes(path.file), old);
      });
    }
  }
}

}  // namespace
}  // namespace orbloft
