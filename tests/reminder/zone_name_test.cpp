#include "reminder/zone_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;

// A zone name is segments of letters, digits, "_", "+", "-" joined by "/", and it names a
// regular file of the zone directory: here a directory of a few zones, a FIFO, a link.
TEST(ZoneName, OnlyANameOfTheZoneDirectoryThatIsARegularFileThere) {
  test::TempDir zones;
  fs::create_directories(zones.path() / "America");
  fs::create_directories(zones.path() / "Etc");
  for (const char* zone : {"UTC", "America/New_York", "Etc/GMT+5", "Etc/GMT-14", "Asia_X"}) {
    std::ofstream(zones.path() / zone) << "TZif";
  }
  ASSERT_EQ(::mkfifo((zones.path() / "Fifo").c_str(), 0644), 0);
  fs::create_symlink(zones.path() / "America/New_York", zones.path() / "EST5EDT");
  struct Case {
    const char* tzid;
    bool name;  // written as a zone name
    bool file;  // and names a regular file
  } const cases[] = {
      {"UTC", true, true},
      {"America/New_York", true, true},
      {"Etc/GMT+5", true, true},
      {"Etc/GMT-14", true, true},
      {"Asia_X", true, true},
      {"EST5EDT", true, true},  // a link within the directory, to a regular file
      {"Nowhere/Atlantis", true, false},
      {"America", true, false},  // a directory
      {"Fifo", true, false},
      {"", false, false},
      {"/etc/passwd", false, false},
      {"../etc/passwd", false, false},
      {"America/../UTC", false, false},
      {"./UTC", false, false},
      {"America//New_York", false, false},
      {"America/", false, false},
      {"Eastern Standard Time", false, false},
      {"UTC\n", false, false},
      {"Europe/Z\xC3\xBCrich", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tzid);
    EXPECT_EQ(isZoneName(c.tzid), c.name);
    EXPECT_EQ(namesZoneFile(c.tzid, zones.path()), c.file);
  }
}

}  // namespace
}  // namespace orbloft
