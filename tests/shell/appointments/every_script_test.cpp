// Notes in every script a user writes: typed into the forms, stored, listed, announced and
// journaled with every character kept; a CP437 K_APT.DAT refuses what it cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf8.h"
#include "reminder/journal.h"
#include "shell/appointments/reminder_check.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::fileOf;
using test::oneTime;
using test::runAppointments;
using test::script;
using test::stateWith;
using test::TestRig;

using Records = std::vector<std::string>;

struct Script {
  const char* what;
  std::string note;
};

const Script kScripts[] = {
    {"Cyrillic", "Почта и календарь"},
    {"Greek", "Ραντεβού στην Αθήνα"},
    {"Polish", "Zażółć gęślą jaźń"},
    {"Hebrew", "פגישה עם דנה"},
    {"CJK", "会議 日本語"},
    {"emoji", "Party 🎉🎂"},
    {"the euro sign", "Pay €5 😀"},
};

// A rig whose new files are UTF-8, as under a UTF-8 locale.
void newFilesInUtf8(TestRig& rig) {
  rig.files = Files(rig.dir.path(), Encoding::kUtf8);
}

// A daily appointment at 12:30 with the note typed, then the listing.
void addDaily(TestRig& rig, ShellState& state, const std::string& note) {
  script(rig.terminal, {"D", "12", "30", "Enter", note, "Enter", "L"});
  runAppointments(rig, state);
}

// The new K_APT.DAT of a UTF-8 locale takes each note as typed, and the listing shows it.
TEST(EveryScript, ANoteIsStoredAndListedAsTyped) {
  for (const auto& s : kScripts) {
    TestRig rig;
    newFilesInUtf8(rig);
    rig.clock.set(1988, 5, 17, 10, 0, 0);
    ShellState state = stateWith(rig);
    addDaily(rig, state, s.note);
    const std::string record = daily("198805171000", "12:30", s.note);
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({record})) << s.what;
    EXPECT_EQ(rig.speaker.beeps, 0) << s.what;
    EXPECT_NE(rig.utf8Row(6).find(s.note), std::string::npos) << s.what << ": " << rig.utf8Row(6);
  }
}

// A CP437 K_APT.DAT takes the PC's characters, and refuses one it lacks with a beep and a
// reason on row 24, until the next key; the note goes on without it, and the record already
// there stays byte for byte.
TEST(EveryScript, ACp437FileRefusesWhatItCannotHold) {
  TestRig rig;
  newFilesInUtf8(rig);  // the file's own form counts, not that of new files
  rig.clock.set(1988, 5, 17, 10, 0, 0);
  const std::string kept = oneTime("1988/06/01", "09:00", "Caf\x82 \xCD\xCD");
  rig.writeBytes("K_APT.DAT", fileOf({kept}));
  ShellState state = stateWith(rig);
  script(rig.terminal, {"D", "12", "30", "Enter", "Pay ", "€"});
  rig.terminal.then([&] {
    EXPECT_EQ(rig.speaker.beeps, 1);
    EXPECT_EQ(rig.utf8Row(24), " K_APT.DAT is in CP437, which has no €");
  });
  script(rig.terminal, {"5 ", "Я", "é", "→", "Enter"});  // → would be a Ctrl-Z in the file
  runAppointments(rig, state);
  EXPECT_EQ(rig.speaker.beeps, 3);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"),
            fileOf({kept, daily("198805171000", "12:30", "Pay 5 \x82")}));
}

// A field is as wide as its cells: a wide character takes two, one that no longer fits
// takes the last one's place, and a narrow one may still fill the last cell.
TEST(EveryScript, WideCharactersFillTheNoteByTheirCells) {
  TestRig rig;
  newFilesInUtf8(rig);
  rig.clock.set(1988, 5, 17, 10, 0, 0);
  ShellState state = stateWith(rig);
  std::string typed;
  for (int i = 0; i < 15; ++i) typed += "中";  // more than the daily note's 19 cells
  script(rig.terminal, {"D", "12", "30", "Enter", typed, "文", "x", "Enter"});
  runAppointments(rig, state);
  std::string note;
  for (int i = 0; i < 8; ++i) note += "中";  // 18 cells: the ninth took the place of each
  note += "文x";                             // after it, and x fills the 19th
  EXPECT_EQ(state.appointments.records, (Records{daily("198805171000", "12:30", note)}));
}

// An announcement re-stamps the record with every character of its note, and the journal
// takes the line in the form of K_APT.DAT: UTF-8 for a UTF-8 file, CP437 for a CP437 one.
TEST(EveryScript, AnAnnouncementKeepsTheNoteAndJournalsItInTheFilesForm) {
  struct Case {
    const char* what;
    std::string note;        // as K_APT.DAT holds it
    std::string journalled;  // the end of the journal line
  } const cases[] = {
      {"UTF-8",
       "Pay \xE2\x82\xAC"
       "5 \xF0\x9F\x98\x80",
       "Pay \xE2\x82\xAC"
       "5 \xF0\x9F\x98\x80"},
      {"UTF-8 with ü", "M\xC3\xBCller", "M\xC3\xBCller"},
      {"CP437", "M\x81ller \xCD", "M\x81ller \xCD"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.clock.set(1988, 5, 17, 12, 30, 5);
    const std::string stored = daily("198805171000", "12:30", c.note);
    rig.writeBytes("K_APT.DAT", fileOf({stored}));
    ShellState state = stateWith(rig);
    script(rig.terminal, {"Enter"});
    rig.run([&](Platform& platform) { checkReminders(state, platform, "198805171230"); });
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({daily("198805171230", "12:30", c.note)}))
        << c.what;
    const std::string journal = rig.readBytes(kJournalFile);
    ASSERT_GE(journal.size(), c.journalled.size() + 2) << c.what;
    EXPECT_EQ(journal.substr(journal.size() - c.journalled.size() - 2), c.journalled + "\r\n")
        << c.what;
  }
}

}  // namespace
}  // namespace orbloft
