// The shell's own work, on the test screen, over the menu set that bench/menu_set.py writes
// (21 menus of 25 entry lines, 90 appointments of all five kinds): start-up to the main menu
// drawn, one reminder check over the whole list, one full sort of the list, and the check of
// the form of text of every line that start-up reads.
// Usage: shell_bench MENU_SET_DIRECTORY [--benchmark_...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/text_encoding.h"
#include "reminder/sort_keys.h"
#include "shell/appointments/reminder_check.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "tests/harness/test_rig.h"

namespace {

namespace fs = std::filesystem;

// The directory of the menu set, from the command line.
fs::path menuSet;

// A test rig whose working directory holds a copy of the menu set.
struct BenchRig : orbloft::test::TestRig {
  BenchRig() {
    for (const auto& file : fs::directory_iterator(menuSet)) {
      fs::copy_file(file.path(), dir.path() / file.path().filename());
    }
  }
};

void StartUpToTheMainMenu(benchmark::State& bench) {
  BenchRig rig;
  for (auto _ : bench) {
    orbloft::ShellState state;
    const orbloft::Outcome started = orbloft::startUp(state, rig.platform);
    benchmark::DoNotOptimize(started);
    benchmark::DoNotOptimize(state.menuTable.data());
  }
}
BENCHMARK(StartUpToTheMainMenu)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The idle cycle's check of the 90 appointments, none of them due.
void ReminderCheckOf90(benchmark::State& bench) {
  BenchRig rig;
  orbloft::ShellState state;
  state.appointments.records =
      rig.files.readLines("K_APT.DAT").value_or(std::vector<std::string>{});
  if (state.appointments.records.size() != 90) bench.SkipWithError("K_APT.DAT needs 90 records");
  for (auto _ : bench) {
    auto outcome = orbloft::checkReminders(state, rig.platform, "202612221435");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(ReminderCheckOf90)->Unit(benchmark::kMicrosecond);

// The full sort of the 90 records in file order, which is out of order.
void FullSortOf90(benchmark::State& bench) {
  BenchRig rig;
  const std::vector<std::string> records =
      rig.files.readLines("K_APT.DAT").value_or(std::vector<std::string>{});
  for (auto _ : bench) {
    auto order = orbloft::sortedOrder(records);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(FullSortOf90)->Unit(benchmark::kMicrosecond);

// Whether the lines of the files that start-up reads (the 21 menus, the appointments, the
// features summary) are UTF-8 or CP437: the check that every read of a file makes.
void TextFormOfTheStartUpFiles(benchmark::State& bench) {
  BenchRig rig;
  std::vector<std::vector<std::string>> files;
  for (const auto& file : fs::directory_iterator(rig.dir.path())) {
    auto read = rig.files.read(file.path().filename().string(), orbloft::ReadLimits{},
                               orbloft::TextForm::kAsStored);
    if (read) files.push_back(std::move(read->lines));
  }
  for (auto _ : bench) {
    for (const auto& lines : files) {
      auto form = orbloft::textForm(lines, false);
      benchmark::DoNotOptimize(form);
    }
  }
}
BENCHMARK(TextFormOfTheStartUpFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2 || !fs::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: shell_bench MENU_SET_DIRECTORY [--benchmark_...]\n");
    return 2;
  }
  menuSet = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
