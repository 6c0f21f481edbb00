#include "shell/appointments/store_updates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/glyphs.h"
#include "reminder/sort_keys.h"
#include "tests/harness/failing_disk.h"
#include "tests/shell/appointments/appointment_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::fileOf;
using test::oneTime;
using test::oneTimes;
using test::stateWith;
using test::TestRig;
using test::weekly;
using test::yearly;

using Records = std::vector<std::string>;
namespace fs = std::filesystem;

// The user and group of no one, which an ordinary user's checks run as when the tests run as
// root.
constexpr uid_t kNobody = 65534;

const std::string kUpdating = "Updating appointment reminder list..." + std::string(33, ' ');

TEST(StoreUpdates, AddInsertsIntoAnOrderedList) {
  const Records stored = {oneTime("1988/05/17", "14:30"), daily("198805171000", "12:30"),
                          weekly("198805171000", "MON", "08:15"),
                          yearly("198805171000", "05/17", "12:00")};
  struct Case {
    const char* what;
    std::string added;
    size_t place;
  } const cases[] = {
      {"earlier than every one", oneTime("1988/01/01", "09:00"), 0},
      {"just before the last", yearly("198805171000", "01/01", "12:00"), 3},
      {"after the last", yearly("198805171000", "12/31", "12:00"), 4},
      {"among the periodic ones", daily("198805171000", "07:00"), 1},
  };
  for (const auto& c : cases) {
    TestRig rig;
    ShellState state = stateWith(rig, stored);
    addAppointment(state, rig.platform, test::appointmentOf(c.added));
    Records expected = stored;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.place), c.added);
    EXPECT_EQ(state.appointments.records, expected) << c.what;
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(expected)) << c.what;
    EXPECT_EQ(rig.text(22, 4, 70), kUpdating) << c.what;
    EXPECT_EQ(rig.screen.cell(22, 4), (Cell{'U', kCyan, kRed})) << c.what;
  }

  // The first add creates the file.
  TestRig rig;
  ShellState state = stateWith(rig);
  addAppointment(state, rig.platform, test::appointmentOf(stored[1]));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf({stored[1]}));
}

TEST(StoreUpdates, AddSortsADisturbedListInFull) {
  const Records inOrder = oneTimes(12);
  Records disturbed = inOrder;
  std::swap(disturbed[2], disturbed[9]);
  const std::string added = oneTime("1989/12/31", "23:00", "First");
  TestRig rig;
  ShellState state = stateWith(rig, disturbed);
  addAppointment(state, rig.platform, test::appointmentOf(added));
  Records expected = inOrder;
  expected.insert(expected.begin(), added);
  EXPECT_EQ(state.appointments.records, expected);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(expected));

  // One cell of the bar per two records, from column 26; it stops at its last cell, 71.
  EXPECT_EQ(progressBarColumn(0), 26);
  EXPECT_EQ(progressBarColumn(1), 26);
  EXPECT_EQ(progressBarColumn(2), 27);
  EXPECT_EQ(progressBarColumn(89), 70);
  EXPECT_EQ(progressBarColumn(91), 71);
  EXPECT_EQ(progressBarColumn(94), 71);
}

TEST(StoreUpdates, AFailedSaveIsReportedAndTheListKept) {
  TestRig rig;
  // No new file can be made in the working directory.
  rig.files.injectWriteFaults(
      [](WriteStep step) { return step == WriteStep::kCreate ? ENOENT : 0; });
  ShellState state = stateWith(rig);
  rig.terminal.keys({"x", "Enter"});
  addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "12:30")));
  EXPECT_EQ(state.appointments.records, (Records{daily("198805171000", "12:30")}));
  EXPECT_EQ(rig.row(22), "   Cannot create K_APT.DAT: No such file or directory. Hit " +
                             std::string(kEnterSymbol) + " to continue...");
  EXPECT_TRUE(rig.terminal.spent());  // waited for Enter, past the other key
}

// A lock file that cannot serve turns no locking off: the add writes nothing, and the
// status row says why, as for any other failed write.
TEST(StoreUpdates, AnAddThatCannotTakeTheLockWritesNothingAndSaysWhy) {
  TestRig rig;
  const std::string old = fileOf({daily("198805171000", "12:30")});
  rig.writeBytes("K_APT.DAT", old);
  std::filesystem::create_directory(rig.dir.path() / "K_APT.LCK");
  ShellState state = stateWith(rig);
  rig.terminal.keys({"Enter"});
  addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "13:30")));
  EXPECT_EQ(rig.row(22), "   K_APT.LCK cannot be locked: it is a directory; not written. Hit " +
                             std::string(kEnterSymbol));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), old);
}

TEST(StoreUpdates, AFileTooLargeToReadWholeIsNeverRewritten) {
  // A record, then more than the shell reads: the record is there, the rest is not taken.
  const std::string record = fileOf({daily("198805171000", "12:30")});
  // Five records, a Ctrl-Z inside the second: the content ends there, with records after.
  std::string second = daily("198805171000", "13:30");
  second.insert(40, 1, '\x1A');
  const std::string endedEarly =
      record + fileOf({second, daily("198805171000", "14:30"), daily("198805171000", "15:30"),
                       daily("198805171000", "16:30")});
  struct Case {
    const char* what;
    std::string content;
    std::string_view kept;
  } const cases[] = {
      {"more bytes than are read",
       record + std::string(kLargestAppointmentFile, 'x') + "\r\nlast\r\n",
       kAppointmentFileTooLarge},
      {"more lines than are read", record + std::string(2 * kMostAppointmentLines, '\n'),
       kAppointmentFileTooLarge},
      {"records after a Ctrl-Z", endedEarly, kAppointmentFileEndsEarly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    rig.writeBytes("K_APT.DAT", c.content);
    ShellState state = stateWith(rig);
    loadAppointments(state, rig.files);
    ASSERT_FALSE(state.appointments.records.empty());
    EXPECT_LE(state.appointments.records.size(), kMostAppointmentLines);
    EXPECT_EQ(state.appointments.records.front(), daily("198805171000", "12:30"));
    EXPECT_EQ(state.appointments.kept, c.kept);

    // An addition stays in memory; the file keeps all it held, and the status row says why.
    rig.terminal.keys({"Enter"});
    addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "09:00")));
    EXPECT_NE(std::find(state.appointments.records.begin(), state.appointments.records.end(),
                        daily("198805171000", "09:00")),
              state.appointments.records.end());
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), c.content);
    EXPECT_EQ(rig.row(22), "   " + std::string(c.kept) + ". Hit " + std::string(kEnterSymbol) +
                               " to continue...");
  }
}

// A K_APT.DAT that is there but that this user may not read gives an empty list, and an
// addition must not replace the file with that list. Root may read any file, so as root
// the check runs in a child that has become an ordinary user.
TEST(StoreUpdates, AFileThatCannotBeReadIsNeverRewritten) {
  TestRig rig;
  const std::string content = fileOf({daily("198805171000", "12:30")});
  rig.writeBytes("K_APT.DAT", content);
  fs::permissions(rig.dir.path() / "K_APT.DAT", fs::perms::none);
  test::inChildProcess([&] {
    if (::getuid() == 0) {
      fs::permissions(rig.dir.path(), fs::perms::all);
      ASSERT_EQ(::setgid(kNobody), 0);
      ASSERT_EQ(::setuid(kNobody), 0);
    }
    ShellState state = stateWith(rig);
    loadAppointments(state, rig.files);
    EXPECT_TRUE(state.appointments.records.empty());
    EXPECT_EQ(state.appointments.kept, kAppointmentFileUnreadable);

    rig.terminal.keys({"Enter"});
    addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "09:00")));
    EXPECT_EQ(state.appointments.records, (Records{daily("198805171000", "09:00")}));
    EXPECT_EQ(rig.row(22), "   K_APT.DAT cannot be read; it is kept as it is. Hit " +
                               std::string(kEnterSymbol) + " to continue...");
  });
  fs::permissions(rig.dir.path() / "K_APT.DAT", fs::perms::owner_read);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), content);
}

// K_APT.DAT as a link to a file of another owner: an add is kept in memory, the file is
// not written, and the status row gives the whole reason.
TEST(AppointmentStore, ALinkToAnotherOwnersFileIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner is made only by root";
  TestRig rig;
  test::TempDir elsewhere;
  const fs::path file = elsewhere.path() / "shadow";
  const std::string content = fileOf({daily("198805171000", "12:30")});
  {
    std::ofstream out(file, std::ios::binary);
    out << content;
  }
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  fs::create_symlink(file, rig.dir.path() / "K_APT.DAT");
  ShellState state = stateWith(rig);
  loadAppointments(state, rig.files);
  rig.terminal.keys({"Enter"});
  addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "09:00")));
  EXPECT_EQ(state.appointments.records.size(), 2u);
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), content);
  EXPECT_EQ(rig.row(22),
            "   Not replacing K_APT.DAT: it is a link to a file of another owner. Hit " +
                std::string(kEnterSymbol));
}

// Makes every write of the rig's files fail at the given step, as a full disk would.
TEST(StoreUpdates, EveryFailingStepOfASaveKeepsTheOldFile) {
  for (WriteStep step :
       {WriteStep::kCreate, WriteStep::kWrite, WriteStep::kFlush, WriteStep::kRename}) {
    TestRig rig;
    const std::string old = fileOf({daily("198805171000", "12:30")});
    rig.writeBytes("K_APT.DAT", old);
    rig.files.injectWriteFaults([step](WriteStep at) { return at == step ? ENOSPC : 0; });
    ShellState state = stateWith(rig);
    loadAppointments(state, rig.files);
    rig.terminal.keys({"Enter"});
    addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "09:00")));
    EXPECT_EQ(state.appointments.records.size(), 2u) << static_cast<int>(step);
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), old) << static_cast<int>(step);
    EXPECT_NE(rig.row(22).find("No space left on device"), std::string::npos)
        << static_cast<int>(step) << ": " << rig.row(22);
  }
}

// The status row says what is being done before it is done: each message, and the bar at
// each new cell, is sent to the terminal ahead of the work, while K_APT.DAT still holds
// what it held.
TEST(StoreUpdates, EachMessageAndEachNewCellOfTheBarReachTheTerminalBeforeTheWork) {
  const Records inOrder = oneTimes(12);
  Records disturbed = inOrder;
  std::swap(disturbed[2], disturbed[9]);
  TestRig rig;
  ShellState state = stateWith(rig, disturbed);
  std::vector<std::string> shown;
  rig.terminal.onShow([&] {
    shown.push_back(rig.text(22, 4, 68));
    EXPECT_EQ(rig.readBytes("K_APT.DAT"), fileOf(disturbed)) << shown.back();
  });
  addAppointment(state, rig.platform, test::appointmentOf(oneTime("1989/12/31", "23:00", "First")));

  std::vector<std::string> expected = {"Sorting appointments..." + std::string(45, ' '),
                                       "Sorting appointments: " + repeated(kShade, 46)};
  // 13 records: picks 0 ... 12 fill the cells of columns 26 ... 32, each sent once.
  for (int cells = 1; cells <= 7; ++cells) {
    expected.push_back("Sorting appointments: " + repeated(kBlock, cells) +
                       repeated(kShade, 46 - cells));
  }
  expected.push_back(kUpdating.substr(0, 68));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(rig.terminal.shows(), static_cast<int>(expected.size()));
}

// A change that could not be written holds in the list while K_APT.DAT stays as it was: the
// next change starts from the list, not from the file, so the one before is not dropped.
// Once another writer changes the file, the list is the file again.
TEST(StoreUpdates, ChangesNotWrittenHoldWhileTheFileIsUnchanged) {
  TestRig rig;
  const std::string kept = fileOf({daily("198805171000", "12:30")}) + "\x1A" + "more\r\n";
  rig.writeBytes("K_APT.DAT", kept);
  ShellState state = stateWith(rig);
  rig.terminal.keys({"Enter", "Enter"});
  addAppointment(state, rig.platform, test::appointmentOf(daily("198805171000", "09:00", "First")));
  addAppointment(state, rig.platform,
                 test::appointmentOf(daily("198805171000", "10:00", "Second")));
  EXPECT_EQ(state.appointments.records,
            (Records{daily("198805171000", "09:00", "First"),
                     daily("198805171000", "10:00", "Second"), daily("198805171000", "12:30")}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), kept);

  ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {oneTime("1988/05/17", "14:30")}));
  followAppointmentFile(state, rig.files);
  EXPECT_EQ(state.appointments.records, (Records{oneTime("1988/05/17", "14:30")}));
}

}  // namespace
}  // namespace orbloft
