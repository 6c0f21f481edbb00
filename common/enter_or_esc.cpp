/*
 * Loops over key waits; an empty result equals no key, so waiting resumes.
 */
#include "common/enter_or_esc.h"

namespace orbloft {

Key waitForEnterOrEsc(Terminal& terminal) {
  for (;;) {
    auto key = terminal.waitKey(Terminal::kForever);
    if (key == keys::kEnter || key == keys::kEsc || key == keys::kQuit) return *key;
  }
}

}  // namespace orbloft
