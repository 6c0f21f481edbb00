#include "launcher/hand_off_plan.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

TEST(HandOffPlan, TheLinesOfTheBatchFile) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    Lines lines;
    Lines commands;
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

}  // namespace
}  // namespace orbloft
