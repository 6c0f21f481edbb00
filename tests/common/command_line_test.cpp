/*
 * Runs readCommandLine over a table of argument lists and compares what was asked, the words kept
 * and the complaint. Rows that end in anything but kRun expect no words, even when some were
 * accepted before the deciding argument, as with "init" and "a" before the surplus "b".
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

TEST(CommandLine, OptionsAndWords) {
  using Ask = CommandLine::Ask;
  using Words = std::vector<std::string>;
  struct Case {
    Words arguments;
    // The number of words allowed: with 0 even "menu" is unexpected, with 2 the third word is the
    // one complained of. An empty argument counts as a word too.
    size_t mostWords;
    Ask ask;
    Words words;
    std::string wrong;
  } const cases[] = {
      {{}, 0, Ask::kRun, {}, ""},
      {{"--help"}, 0, Ask::kHelp, {}, ""},
      {{"-h"}, 0, Ask::kHelp, {}, ""},
      {{"--version"}, 0, Ask::kVersion, {}, ""},
      {{"--bogus"}, 0, Ask::kWrong, {}, "unknown option \"--bogus\""},
      {{"-x"}, 0, Ask::kWrong, {}, "unknown option \"-x\""},
      {{"--Help"}, 0, Ask::kWrong, {}, "unknown option \"--Help\""},
      {{"menu"}, 0, Ask::kWrong, {}, "unexpected argument \"menu\""},
      // The first that decides, decides.
      {{"--help", "--bogus"}, 0, Ask::kHelp, {}, ""},
      {{"--bogus", "--help"}, 0, Ask::kWrong, {}, "unknown option \"--bogus\""},
      {{"menu", "--version"}, 0, Ask::kWrong, {}, "unexpected argument \"menu\""},
      // Words up to the number allowed; "--" ends the options, "-" is a word.
      {{"init", "dir"}, 2, Ask::kRun, {"init", "dir"}, ""},
      {{"init", "a", "b"}, 2, Ask::kWrong, {}, "unexpected argument \"b\""},
      {{"init", "--", "-dir"}, 2, Ask::kRun, {"init", "-dir"}, ""},
      {{"-"}, 1, Ask::kRun, {"-"}, ""},
      {{""}, 1, Ask::kRun, {""}, ""},
  };
  for (const auto& c : cases) {
    // Names the failing row by its arguments, since the EXPECT checks carry on through the whole
    // table.
    std::string row = ::testing::PrintToString(c.arguments);
    CommandLine line = readCommandLine(c.arguments, c.mostWords);
    EXPECT_EQ(line.ask, c.ask) << row;
    EXPECT_EQ(line.words, c.words) << row;
    EXPECT_EQ(line.wrong, c.wrong) << row;
  }
}

}  // namespace
}  // namespace orbloft
