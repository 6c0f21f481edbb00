// "orbloft import" of an iCalendar file into K_APT.DAT: the input is the calendar and the
// list already stored. Whatever the import writes must read back as records the reminder
// can use: the list keeps every record it had, and every record added is of one of the
// five kinds, a real date and time with a note of printable characters, and goes out and
// comes back in as itself.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "launcher/calendar_commands.h"
#include "reminder/appointment_record.h"
#include "reminder/appointment_store.h"
#include "reminder/icalendar_export.h"
#include "reminder/icalendar_import.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

constexpr std::array<std::string_view, 2> kFiles = {"CAL.ICS", "K_APT.DAT"};
constexpr std::string_view kStamp = "202503011200";
const ImportRules kRules{std::string(kStamp), std::nullopt};

bool contains(const std::vector<std::string>& records, const std::string& record) {
  return std::find(records.begin(), records.end(), record) != records.end();
}

// A record that the import added: what the reminder and the listing can use.
void checkAdded(const std::string& record) {
  fuzz::require(kindOf(record) != AppointmentKind::kUnknown, "an added record has a kind");
  fuzz::require(std::none_of(record.begin(), record.end(),
                             [](char c) { return static_cast<uint8_t>(c) < 32 || c == 127; }),
                "an added record holds no control character");
  fuzz::require(!noteOf(record).empty(), "an added record has a note");
  fuzz::require(characterCount(noteOf(record)) <= 41, "an added note is within the widest layout");
  CalendarExport out = exportCalendar({record}, 0);
  fuzz::require(out.leftOut.empty() && out.events == 1, "an added record goes out as an event");
  CalendarImport back = importCalendar(out.text, kRules);
  fuzz::require(back.refused.empty() && back.events.size() == 1 && back.events[0].leftOut.empty() &&
                    back.events[0].appointments.size() == 1,
                "an exported record comes back");
  fuzz::require(sameAppointment(appointmentLine(back.events[0].appointments[0]), record),
                "an exported record comes back as itself");
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  // A local clock with summer time, so that starts in zones are converted across it.
  ::setenv("TZ", "Europe/Berlin", 1);
  fuzz::Input input(data, size, kFiles);
  if (input.file(1)) fuzz::checkRewrite(*input.file(1), input.typedLine(), Encoding::kUtf8);
  test::TestRig rig;
  input.writeFiles(rig);
  const StoredAppointments before = readAppointments(rig.files);
  (void)importAppointments(rig.files, "CAL.ICS", kRules);
  const StoredAppointments after = readAppointments(rig.files);
  if (!before.kept.empty()) {
    fuzz::require(after.records == before.records, "a list not read whole is not written");
    return 0;
  }
  fuzz::require(after.kept.empty(), "what the import writes is read whole");
  for (const auto& record : before.records) {
    fuzz::require(contains(after.records, record), "the import keeps every stored record");
  }
  const size_t most = std::max(before.records.size(), static_cast<size_t>(kMaxAppointments));
  fuzz::require(after.records.size() <= most, "the import adds none past the 90th record");
  std::vector<std::string> added = after.records;
  for (const auto& record : before.records) {
    auto found = std::find(added.begin(), added.end(), record);
    if (found != added.end()) added.erase(found);
  }
  for (const auto& record : added) checkAdded(record);
  return 0;
}
