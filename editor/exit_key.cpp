#include "editor/exit_key.h"

namespace orbloft {

std::optional<Key> ExitKeyTerminal::waitKey(std::chrono::milliseconds timeout) {
  auto key = terminal_.waitKey(timeout);
  if (key != keys::kQuit) return key;
  if (ending_) return std::nullopt;
  ending_ = true;
  throw ExitKeyPressed{};
}

}  // namespace orbloft
