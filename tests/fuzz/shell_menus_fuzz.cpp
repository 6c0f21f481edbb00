// Menu files as the shell reads them: K_MAIN.DAT with its settings line and the menus that
// its "&" entries lead to, loaded, drawn and chosen from with the input's keys; and the
// columns of every line as both programs read and write them.
#include <array>
#include <string>

#include "common/menu_file.h"
#include "shell/shell.h"
#include "tests/fuzz/fuzz_input.h"

namespace orbloft {
namespace {

constexpr std::array<std::string_view, 4> kFiles = {"K_MAIN.DAT", "K_A.DAT", "K_B.DAT", "K_C.DAT"};
constexpr Setting kSettings[] = {
    Setting::kOriginRow,        Setting::kOriginColumn,          Setting::kMenuForeground,
    Setting::kMenuBackground,   Setting::kAppointmentForeground, Setting::kAppointmentBackground,
    Setting::kEditorForeground, Setting::kEditorBackground};

// A setting written into a line reads back as written, and leaves the others as they were.
void checkSettings(const std::string& line) {
  for (Setting changed : kSettings) {
    const bool origin = changed == Setting::kOriginRow || changed == Setting::kOriginColumn;
    const int value = origin ? 99 : 7;
    std::string written = withSetting(line, changed, value);
    fuzz::require(settingValue(written, changed) == value, "a written setting reads back");
    for (Setting other : kSettings) {
      if (other == changed) continue;
      fuzz::require(settingValue(written, other) == settingValue(line, other),
                    "writing a setting keeps the others");
    }
  }
}

// A menu number written into an entry reads back, and the entry keeps its kind.
void checkEntry(const std::string& line) {
  (void)keyField(line);
  (void)menuText(line);
  (void)handOffCommand(line);
  (void)runsEditor(line);
  if (functionKind(line) != FunctionKind::kOtherMenu) return;
  std::string numbered = withMenuNumber(line, 20);
  fuzz::require(menuNumber(numbered) == 20, "a menu number reads back");
  fuzz::require(functionKind(numbered) == FunctionKind::kOtherMenu, "a numbered entry stays one");
}

}  // namespace
}  // namespace orbloft

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbloft;
  fuzz::Input input(data, size, kFiles);
  for (size_t f = 0; f < kFiles.size(); ++f) {
    if (!input.file(f)) break;
    for (const auto& line : splitLines(*input.file(f))) {
      if (f == 0) checkSettings(line);
      checkEntry(line);
    }
  }
  const std::string typed = input.typedLine();
  for (size_t f = 0; f < kFiles.size() && input.file(f); ++f) {
    fuzz::checkRewrite(*input.file(f), typed, f % 2 ? Encoding::kUtf8 : Encoding::kCp437);
  }
  test::TestRig rig;
  input.writeFiles(rig);
  input.scriptKeys(rig.terminal);
  fuzz::runUntilSpent(rig, [](Platform& platform) { return runShell(platform); });
  return 0;
}
