/*
 * Checks the two stages between K_BAT.BAT and the commands to run. The first table gives lines
 * straight to planHandOff and looks only at how they are interpreted. The second puts a real file,
 * or none, into a fresh directory and goes through readHandOff, which gives either a plan or a
 * problem text.
 */
#include "launcher/hand_off_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

TEST(HandOffPlan, TheLinesOfTheBatchFile) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    Lines lines;
    Lines commands;
    // True only when a line holding nothing but K, in either case and with trailing blanks
    // allowed, ends the list. For "GAMES   " and "K" the plan is the one command GAMES with this
    // set; K itself never becomes a command.
    bool shellAgain;
  } const cases[] = {
      {"an empty line: nothing", {""}, {}, false},
      {"an empty file: nothing", {}, {}, false},
      {"a ! entry", {"WP      "}, {"WP"}, false},
      {"a % entry", {"GAMES   ", "K"}, {"GAMES"}, true},
      {"K in small letters", {"GAMES\r", "k  "}, {"GAMES"}, true},
      {"nothing after K is read", {"A", "K", "B"}, {"A"}, true},
      {"blank lines run nothing", {"   ", "A", "", "B"}, {"A", "B"}, false},
      {"K with more is a command", {"KX", "K_EDIT"}, {"KX", "K_EDIT"}, false},
  };
  for (const auto& c : cases) {
    HandOffPlan plan = planHandOff(c.lines);
    EXPECT_EQ(plan.commands, c.commands) << c.what;
    EXPECT_EQ(plan.shellAgain, c.shellAgain) << c.what;
  }
}

TEST(HandOffPlan, OnlyAWholeRegularFileIsRun) {
  struct Case {
    const char* what;
    std::function<void(const test::TestRig&)> make;
    std::string problem;
  } const cases[] = {
      {"as the shell wrote it",
       [](const test::TestRig& rig) {
         rig.writeLines("K_BAT.BAT", {"GAMES   ", "K"});
       },
       ""},
      {"missing", [](const test::TestRig&) {}, "cannot be read"},
      {"a FIFO",
       [](const test::TestRig& rig) { ::mkfifo((rig.dir.path() / "K_BAT.BAT").c_str(), 0644); },
       "cannot be read"},
      {"a link to /dev/zero",
       [](const test::TestRig& rig) {
         // This device never comes to an end, so a reader that followed the link and read it to
         // the end would not return.
         std::filesystem::create_symlink("/dev/zero", rig.dir.path() / "K_BAT.BAT");
       },
       "cannot be read"},
      {"far longer than the shell writes it",
       [](const test::TestRig& rig) {
         // The file starts with a valid command, so only its length can give it away.
         rig.writeBytes("K_BAT.BAT", "GAMES\r\n" + std::string(100000, '\n'));
       },
       "is damaged (far longer than K writes it)"},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    c.make(rig);
    HandOffReading reading = readHandOff(rig.files);
    EXPECT_EQ(reading.problem, c.problem) << c.what;
    // A plan and a problem exclude each other: an empty problem text goes with a plan.
    EXPECT_EQ(reading.plan.has_value(), c.problem.empty()) << c.what;
    if (reading.plan) {
      EXPECT_EQ(reading.plan->commands, std::vector<std::string>{"GAMES"}) << c.what;
    }
  }
}

}  // namespace
}  // namespace orbloft
