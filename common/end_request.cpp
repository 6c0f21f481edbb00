#include "common/end_request.h"

namespace orbloft {

namespace {

// Set once by the program's platform, before anything waits.
EndRequestSource currentSource = nullptr;

}  // namespace

std::optional<int> endRequested() {
  return currentSource != nullptr ? currentSource() : std::nullopt;
}

void setEndRequestSource(EndRequestSource source) {
  currentSource = source;
}

}  // namespace orbloft
