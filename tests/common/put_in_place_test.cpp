#include "common/put_in_place.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whatever stands under the name, both ways of putting the new file in place end alike: the
// new content under the name and nothing left under the temporary one, or, where a rename
// would fail, the failure with both names as they were.
TEST(PutInPlace, TheNewFileTakesThePlaceOfWhatStoodThere) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> before;  // what stands under the name
    int error;
  } const cases[] = {
      {"an old file", [](const fs::path& to) { std::ofstream(to) << "old"; }, 0},
      {"nothing", [](const fs::path&) {}, 0},
      {"a link, which is replaced itself",
       [](const fs::path& to) {
         std::ofstream(to.parent_path() / "aim") << "aim";
         fs::create_symlink("aim", to);
       },
       0},
      {"a directory", [](const fs::path& to) { fs::create_directory(to); }, EISDIR},
      {"a directory that holds a file",
       [](const fs::path& to) {
         fs::create_directory(to);
         std::ofstream(to / "inside") << "x";
       },
       EISDIR},
  };
  for (Flush flush : {Flush::kToDisk, Flush::kLeftToSystem}) {
    for (const auto& c : cases) {
      const std::string what =
          std::string(c.what) + (flush == Flush::kToDisk ? ", flushed" : ", left to the system");
      test::TempDir dir;
      const fs::path from = dir.path() / ".K_BAT.BAT.new";
      const fs::path to = dir.path() / "K_BAT.BAT";
      c.before(to);
      std::ofstream(from) << "new";
      EXPECT_EQ(putInPlace(AT_FDCWD, from.c_str(), to.c_str(), flush), c.error) << what;
      if (c.error == 0) {
        EXPECT_FALSE(fs::is_symlink(to)) << what;
        EXPECT_EQ(contents(to), "new") << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(from))) << what;
        if (fs::exists(dir.path() / "aim")) {
          EXPECT_EQ(contents(dir.path() / "aim"), "aim") << what;
        }
      } else {
        EXPECT_TRUE(fs::is_directory(to)) << what;
        EXPECT_EQ(contents(from), "new") << what;
      }
    }
  }
}

// Relative to a directory's descriptor, as the hand-off channel writes.
TEST(PutInPlace, NamesAreTakenRelativeToTheDirectoryGiven) {
  test::TempDir dir;
  std::ofstream(dir.path() / "K_BAT.BAT") << "old";
  std::ofstream(dir.path() / ".K_BAT.BAT.new") << "new";
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(putInPlace(fd, ".K_BAT.BAT.new", "K_BAT.BAT", Flush::kLeftToSystem), 0);
  ::close(fd);
  EXPECT_EQ(contents(dir.path() / "K_BAT.BAT"), "new");
  EXPECT_FALSE(fs::exists(dir.path() / ".K_BAT.BAT.new"));
}

}  // namespace
}  // namespace orbloft
