// "orbloft sync DIR" of any directory of calendar files into any list with any state
// file: the input is K_APT.DAT, K_APT.UID and three files of DIR. Whatever the sync writes
// is a list the reminder can use and that a second sync leaves as it is: no record of no
// kind is added, the list holds no more than it takes, and a second sync with nothing
// changed changes nothing in the list, the state or the directory.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "launcher/calendar_sync.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 5> kFiles = {"K_APT.DAT", "K_APT.UID", "cal/a.ics",
                                                    "cal/b.ics", "cal/c.ics"};
const ImportRules kRules{"202503011200", std::nullopt};

// Everything the sync may write, by name.
std::map<std::string, std::string> snapshot(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), directory).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  files.erase("K_APT.LCK");
  return files;
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  ::setenv("TZ", "Europe/Berlin", 1);
  fuzz::Input input(data, size, kFiles);
  test::TestRig rig;
  fs::create_directory(rig.dir.path() / "cal");
  input.writeFiles(rig);
  const StoredAppointments before = readAppointments(rig.files);
  (void)syncAppointments(rig.files, "cal", kRules, 0);
  const StoredAppointments after = readAppointments(rig.files);
  if (!before.kept.empty()) {
    fuzz::require(after.records == before.records, "a list not read whole is not written");
    return 0;
  }
  std::vector<std::string> added = after.records;
  for (const auto& record : before.records) {
    auto found = std::find(added.begin(), added.end(), record);
    if (found != added.end()) added.erase(found);
  }
  for (const auto& record : added) {
    fuzz::require(kindOf(record) != AppointmentKind::kUnknown, "an added record has a kind");
    fuzz::require(!noteOf(record).empty(), "an added record has a note");
  }
  const size_t most = std::max(before.records.size(), static_cast<size_t>(kMaxAppointments));
  fuzz::require(after.records.size() <= most, "the sync stores no more than the list takes");

  const auto first = snapshot(rig.dir.path());
  (void)syncAppointments(rig.files, "cal", kRules, 0);
  fuzz::require(snapshot(rig.dir.path()) == first,
                "a second sync with nothing changed changes nothing");
  return 0;
}
