#include "launcher/hand_off_reminder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reminder/away_announcement.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

struct CountingNotice : AwayNotice {
  void ringBell(int times) override { bells += times; }
  std::string notify(std::string_view, std::string_view text) override {
    texts.emplace_back(text);
    return std::exchange(trouble, "");
  }
  int bells = 0;
  std::vector<std::string> texts;
  std::string trouble;  // what the next notification says of itself
};

// What falls due while a command handed over runs is announced at its minute, and kept for
// the next K once: a second take finds nothing.
TEST(HandOffReminder, AnnouncesAtTheMinuteAndKeepsTheLinesForTheNextShell) {
  test::TestRig rig;
  rig.writeBytes("K_APT.DAT", "1988/05/17  14:30 PM  Yes  Dentist\r\n");
  rig.clock.set(1988, 5, 17, 14, 29, 59);
  CountingNotice notice;
  HandOffReminder reminder(rig.files, rig.clock, notice);
  reminder.minutePassed();
  EXPECT_EQ(notice.bells, 0);
  rig.clock.set(1988, 5, 17, 14, 30, 0);
  reminder.minutePassed();
  reminder.minutePassed();
  EXPECT_EQ(notice.bells, 5);
  EXPECT_EQ(notice.texts, std::vector<std::string>{"05/17  14:30: Dentist"});
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "");
  const std::string line = "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist";
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), line + "\r\n");
  EXPECT_EQ(reminder.take(), std::vector<std::string>{line});
  EXPECT_TRUE(reminder.take().empty());
  // What the launcher hands to K in one variable comes back as the same lines.
  EXPECT_EQ(splitLines(joinedLines({line, "two"})), (std::vector<std::string>{line, "two"}));
}

// Many due at one minute start a few notifications, the last telling the rest; a notifier
// that cannot be started is said once, after the journal lines, for the next K's box.
TEST(HandOffReminder, ManyDueAtOnceAreToldInAFewNotificationsAndATroubleIsKept) {
  test::TestRig rig;
  std::string list;
  for (int minute = 0; minute < 30; ++minute) {
    list += "1988/05/17  14:30 PM  No   Appointment " + std::to_string(minute) + "\r\n";
  }
  rig.writeBytes("K_APT.DAT", list);
  rig.clock.set(1988, 5, 17, 14, 30, 0);
  CountingNotice notice;
  notice.trouble = "ORBLOFT_NOTIFY: notify-send cannot be started: No such file or directory";
  HandOffReminder reminder(rig.files, rig.clock, notice);
  reminder.minutePassed();
  ASSERT_EQ(notice.texts.size(), kMostNotifications);
  EXPECT_EQ(notice.texts[0], "05/17  14:30: Appointment 0");
  EXPECT_EQ(notice.texts[1], "05/17  14:30: Appointment 1");
  EXPECT_EQ(notice.texts[2].substr(0, 49), "28 more: 05/17  14:30: Appointment 2; 05/17  14:3");
  EXPECT_NE(notice.texts[2].find("; 05/17  14:30: Appointment 29"), std::string::npos);
  const std::vector<std::string> lines = reminder.take();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines.back(),
            "ORBLOFT_NOTIFY: notify-send cannot be started: No such file or directory");
}

}  // namespace
}  // namespace orbloft
