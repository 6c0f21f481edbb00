/*
 * Copies a shipped directory into a target and checks that missing files arrive unchanged while a
 * file already there keeps its bytes, even when its name differs only in letter case.
 */
#include "launcher/data_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

TEST(ShippedFiles, InitCopiesWhatIsMissingAndKeepsWhatIsThere) {
  test::TestRig shipped;
  shipped.writeBytes("K_MAIN.DAT", "shipped main\r\n");
  shipped.writeBytes("K_MENU.DOC", "manual\r\n");
  shipped.writeBytes("GAMES.BAT", "echo\r\n");
  test::TestRig target;
  target.writeBytes("k_main.dat", "my own main\r\n");  // the same file, in other case
  std::fflush(stdout);
  // The path reaches the target through a subdirectory that was never made, and the files must
  // still land in the target.
  ASSERT_TRUE(copyShippedFiles(shipped.dir.path(), target.dir.path() / "new" / ".."));
  EXPECT_EQ(target.readBytes("k_main.dat"), "my own main\r\n");
  EXPECT_FALSE(target.exists("K_MAIN.DAT"));
  EXPECT_EQ(target.readBytes("K_MENU.DOC"), "manual\r\n");
  EXPECT_EQ(target.readBytes("GAMES.BAT"), "echo\r\n");
}

}  // namespace
}  // namespace orbloft
