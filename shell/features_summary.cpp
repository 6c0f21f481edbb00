#include "shell/features_summary.h"

namespace orbloft {

void loadFeatures(ShellState& state, const Files& files) {
  auto lines = files.readLines("K_FET.DOC");
  state.featuresMissing = !lines || lines->size() < static_cast<size_t>(kFeatureLines);
  state.featureLines.clear();
  if (!state.featuresMissing) {
    state.featureLines.assign(lines->begin(), lines->begin() + kFeatureLines);
  }
}

Outcome showFeaturesSummary(ShellState&, Platform&) {
  return Outcome::kShowMenu;
}

}  // namespace orbloft
