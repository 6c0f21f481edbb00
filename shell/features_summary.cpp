#include "shell/features_summary.h"

#include <string>

#include "common/click_labels.h"
#include "common/enter_or_esc.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/clock_line.h"
#include "shell/key_wait.h"
#include "shell/tab_stops.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kFeaturesFile = "K_FET.DOC";
inline constexpr std::string_view kSummaryTitle = "ORB*LOFT Features Summary";
inline constexpr std::string_view kFeaturesMissing = "FEATURES FILE NOT FOUND...";
inline constexpr std::string_view kExitHintStart = "Hit ";
inline constexpr std::string_view kExitHintEnd = " to exit the Features Summary...";

inline constexpr BoxArea kSummaryBox{2, 2, 23, 78};
inline constexpr int kTextColumn = 5;
inline constexpr int kFirstTextRow = 5;
// Of each summary line, the characters from the 4th to the 78th are shown.
inline constexpr size_t kShownFrom = 3;
inline constexpr size_t kShownLength = 75;
// Bytes read of one summary line: far more than is shown.
inline constexpr size_t kLongestFeatureLine = 4096;

}  // namespace

void loadFeatures(ShellState& state, const Files& files) {
  // Only the summary's lines are read, and of each what a long line can hold.
  auto file = files.read(kFeaturesFile, ReadLimits{.lines = static_cast<size_t>(kFeatureLines),
                                                   .lineLength = kLongestFeatureLine});
  state.featuresMissing = !file || file->lines.size() < static_cast<size_t>(kFeatureLines);
  state.featureLines.clear();
  if (!state.featuresMissing) state.featureLines = std::move(file->lines);
}

Outcome showFeaturesSummary(ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  screen.clearIn(state.appointmentColours);
  drawClockLine(state, platform);
  drawFramedBox(screen, kSummaryBox, kSummaryTitle);
  if (state.featuresMissing) {
    screen.locate(kFirstTextRow, kTextColumn);
    screen.print(kFeaturesMissing);
  } else {
    for (size_t i = 0; i < state.featureLines.size(); ++i) {
      std::string line = expandTabs(state.featureLines[i]);
      const std::string_view shown = afterCharacters(line, kShownFrom);
      if (shown.empty()) continue;
      screen.locate(kFirstTextRow + static_cast<int>(i), kTextColumn);
      screen.print(fittingWidth(shown, static_cast<int>(kShownLength)));
    }
  }
  screen.locate(Screen::kRows, 3);
  screen.print(aroundEnter(kExitHintStart, kExitHintEnd));
  clickableKeyNames(screen, Screen::kRows);
  // Only Enter and Esc leave; this wait does not keep the clock line running.
  return wayOut(waitForEnterOrEsc(platform.terminal)).value_or(Outcome::kShowMenu);
}

}  // namespace orbloft
