// The shipped documents as the shell reads them: K_MENU.DOC in the instruction viewer and
// its printout, K_FET.DOC in the features summary, with their tabs; driven by the keys.
#include <array>
#include <string>

#include "shell/shell.h"
#include "shell/tab_stops.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

constexpr std::array<std::string_view, 2> kFiles = {"K_MENU.DOC", "K_FET.DOC"};
// A main menu whose I opens the instructions and F the features summary.
constexpr std::string_view kMainMenu =
    ".MENU          ROW 5   COL 24      2   0     3   4     2   1\r\n"
    "I   @INST      Instructions                       \r\n"
    "F   @FEAT      Features                           \r\n";

// A line with its tabs expanded holds no tab and keeps every other byte in its order.
void checkTabs(std::string_view line) {
  std::string shown = expandTabs(line);
  fuzz::require(shown.find('\t') == std::string::npos, "no tab is left");
  std::string kept;
  for (char c : line) {
    if (c != '\t') kept += c;
  }
  std::string shownKept;
  for (char c : shown) {
    if (c != ' ') shownKept += c;
  }
  std::string keptWithoutBlanks;
  for (char c : kept) {
    if (c != ' ') keptWithoutBlanks += c;
  }
  fuzz::require(shownKept == keptWithoutBlanks, "tabs become blanks and nothing else changes");
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  fuzz::Input input(data, size, kFiles);
  for (size_t f = 0; f < kFiles.size(); ++f) {
    if (!input.file(f)) break;
    for (const auto& line : splitLines(*input.file(f))) checkTabs(line);
  }
  test::TestRig rig;
  input.writeFiles(rig);
  rig.writeBytes("K_MAIN.DAT", kMainMenu);
  input.scriptKeys(rig.terminal);
  fuzz::runUntilSpent(rig, [](Platform& platform) { return runShell(platform); });
  return 0;
}
