// Start-up of the shell to the main menu drawn, with the largest menu set it takes (21
// menus of 25 entry lines) and a full appointment list (90 records), on the test screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "tests/harness/test_rig.h"

namespace {

using orbloft::EntryFields;

std::string fill(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Writes the largest menu set: MAIN names M1 ... M20, each menu has 25 entry lines.
void writeLargestMenuSet(const orbloft::test::TestRig& rig) {
  for (int m = 0; m <= 20; ++m) {
    std::vector<std::string> lines;
    if (m == 0) lines.emplace_back(orbloft::kNewMainSettingsLine);
    for (int r = 0; r < 25; ++r) {
      std::string function = m == 0 && r < 20 ? "&M" + std::to_string(r + 1) : "CMD" + std::to_string(r);
      lines.push_back(orbloft::entryLine({fill(std::string(1, static_cast<char>('A' + r)), 2),
                                          fill(function, 9),
                                          fill("Entry " + std::to_string(r) + " of menu " +
                                                   std::to_string(m),
                                               35)}));
    }
    rig.writeLines(m == 0 ? "K_MAIN.DAT" : "K_M" + std::to_string(m) + ".DAT", lines);
  }
  std::vector<std::string> appointments;
  for (int a = 0; a < 90; ++a) {
    appointments.push_back("198805" + std::string(a % 28 < 9 ? "0" : "") + std::to_string(a % 28 + 1) +
                           "1200 DAILY APPT  12:00 PM  Yes  Appointment number " + std::to_string(a));
  }
  rig.writeLines("K_APT.DAT", appointments);
  rig.writeLines("K_FET.DOC", std::vector<std::string>(17, "   A feature of the system"));
}

void StartUpToTheMainMenu(benchmark::State& bench) {
  orbloft::test::TestRig rig;
  writeLargestMenuSet(rig);
  for (auto _ : bench) {
    orbloft::ShellState state;
    bool started = orbloft::startUp(state, rig.platform);
    benchmark::DoNotOptimize(started);
    benchmark::DoNotOptimize(state.menuTable.data());
  }
}
BENCHMARK(StartUpToTheMainMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
