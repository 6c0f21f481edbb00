#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Lines = std::vector<std::string>;

TEST(Files, ContentSplitsIntoLines) {
  struct Case {
    const char* what;
    std::string content;
    Lines lines;
  } const cases[] = {
      {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF-only lines", "one\ntwo\n", {"one", "two"}},
      {"a last line without a line end", "one\r\ntwo", {"one", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"an empty file", "", {}},
      {"Ctrl-Z ends the file", "one\r\n\x1Atwo\r\n", {"one"}},
      {"a lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
      {"NUL and 8-bit bytes are kept", std::string("a\0\xFF\r\n", 5), {std::string("a\0\xFF", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.content), c.lines) << c.what;
}

TEST(Files, RewriteWritesCrLfLinesAndReplacesTheWholeFile) {
  test::TestRig rig;
  rig.writeBytes("K_APT.DAT", "old line that is long\r\nsecond\r\nthird\r\n");
  ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {"new", ""}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "new\r\n\r\n");
  ASSERT_TRUE(rig.files.rewrite("K_APT.DAT", {}));
  EXPECT_EQ(rig.readBytes("K_APT.DAT"), "");
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(rig.dir.path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, RewriteKeepsTheFilesPermissions) {
  test::TestRig rig;
  rig.writeBytes("GAMES.BAT", "echo\r\n");
  auto path = rig.dir.path() / "GAMES.BAT";
  ::chmod(path.c_str(), 0750);
  ASSERT_TRUE(rig.files.rewrite("GAMES.BAT", {"echo hi"}));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0750u);
}

TEST(Files, AFailedRewriteSaysSoAndLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only directory";
  test::TestRig rig;
  rig.writeBytes("K_MAIN.DAT", "keep\r\n");
  std::filesystem::permissions(
      rig.dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FileResult result = rig.files.rewrite("K_MAIN.DAT", {"lost"});
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("K_MAIN.DAT"), std::string::npos) << result.error;
  EXPECT_FALSE(rig.files.append("K_APT.JRN", "x"));
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), "keep\r\n");
}

TEST(Files, AWriteThatCannotBeDoneIsReportedWithTheName) {
  test::TestRig rig;
  std::filesystem::create_directories(rig.dir.path() / "K_APT.DAT" / "inside");
  FileResult rewritten = rig.files.rewrite("K_APT.DAT", {"x"});
  EXPECT_FALSE(rewritten);
  EXPECT_NE(rewritten.error.find("K_APT.DAT"), std::string::npos) << rewritten.error;
  EXPECT_FALSE(rig.files.append("K_APT.DAT", "x"));
  EXPECT_TRUE(std::filesystem::exists(rig.dir.path() / "K_APT.DAT" / "inside"));
}

TEST(Files, AppendAddsWholeLinesAndCreatesTheFile) {
  test::TestRig rig;
  ASSERT_TRUE(rig.files.append("K_APT.JRN", "first"));
  ASSERT_TRUE(rig.files.append("k_apt.jrn", "second"));
  EXPECT_EQ(rig.readBytes("K_APT.JRN"), "first\r\nsecond\r\n");
}

TEST(Files, NamesThatMayNotReachTheFileSystemCannotBeOpenedOrWritten) {
  test::TestRig rig;
  rig.writeBytes("X.DAT", "x\r\n");
  for (const std::string& name : Lines{"", "../X.DAT", "/etc/passwd", std::string("X\0.DAT", 6)}) {
    EXPECT_FALSE(rig.files.readLines(name).has_value()) << name;
    EXPECT_FALSE(rig.files.rewrite(name, {"y"})) << name;
    EXPECT_FALSE(rig.files.append(name, "y")) << name;
  }
  EXPECT_EQ(rig.readBytes("X.DAT"), "x\r\n");
}

TEST(Files, ADirectoryIsNotAFileToRead) {
  test::TestRig rig;
  std::filesystem::create_directory(rig.dir.path() / "K_MENU.DOC");
  EXPECT_FALSE(rig.files.readLines("K_MENU.DOC").has_value());
}

}  // namespace
}  // namespace orbloft
