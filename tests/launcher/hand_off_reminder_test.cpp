#include "launcher/hand_off_reminder.h"

#include <gtest/gtest.h>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

struct CountingNotice : AwayNotice {
  void ringBell(int times) override { bells += times; }
  void notify(std::string_view, std::string_view text) override { texts.emplace_back(text); }
  int bells = 0;
  std::vector<std::string> texts;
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

}  // namespace
}  // namespace orbloft
