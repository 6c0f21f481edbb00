/*
 * Checks how DOS-style file names are cleaned and compared, and that Files finds files by the same
 * rules. dosFileName drops padding blanks and refuses names that are empty or hold a path
 * separator or a NUL; sameFileName ignores case.
 */
#include "common/dos_name.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

// The NUL case gives its length, 8, because a string built from the literal alone would stop at
// the NUL and test "K_A".
TEST(DosName, BlanksBeforeTheDotAreNotPartOfTheName) {
  struct Case {
    std::string name;
    std::optional<std::string> dos;
  } const cases[] = {
      {"K_MAIN.DAT", "K_MAIN.DAT"},
      {"K_A     .DAT", "K_A.DAT"},
      {"K_MAIN  .DAT", "K_MAIN.DAT"},
      {"GAMES   .BAT", "GAMES.BAT"},
      {"K_BAT.BAT", "K_BAT.BAT"},
      {"NOTES   ", "NOTES"},
      {"", std::nullopt},
      {"   .", std::nullopt},
      {"../K_MAIN.DAT", std::nullopt},
      {"K_A/B.DAT", std::nullopt},
      {"K_A\\B.DAT", std::nullopt},
      {std::string("K_A\0.DAT", 8), std::nullopt},
      {"..", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dosFileName(c.name), c.dos) << c.name;
}

TEST(DosName, CaseDoesNotMatter) {
  EXPECT_TRUE(sameFileName("k_main.dat", "K_MAIN.DAT"));
  EXPECT_TRUE(sameFileName("K_Main.Dat", "K_MAIN.DAT"));
  EXPECT_FALSE(sameFileName("K_MAIN.DAT", "K_MAIN.BAT"));
  EXPECT_FALSE(sameFileName("K_MAI.DAT", "K_MAIN.DAT"));
}

TEST(DosName, FilesAreFoundWithoutRegardToCase) {
  test::TestRig rig;
  rig.writeBytes("k_main.dat", "x\r\n");
  rig.writeBytes("K_Games.Dat", "y\r\n");
  Files files(rig.dir.path());
  EXPECT_EQ(files.readLines("K_MAIN  .DAT"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(files.readLines("K_GAMES.DAT"), (std::vector<std::string>{"y"}));
  EXPECT_FALSE(files.readLines("K_OTHER.DAT").has_value());
  // A rewrite keeps the existing file's own name instead of making a second file.
  ASSERT_TRUE(files.rewrite("K_MAIN.DAT", {"z"}));
  EXPECT_EQ(rig.readBytes("k_main.dat"), "z\r\n");
  // On a file system that ignores case both names would reach one file, so this check holds only
  // where case counts.
  EXPECT_FALSE(rig.exists("K_MAIN.DAT"));
}

}  // namespace
}  // namespace orbloft
