#include "shell/document_viewer.h"

namespace orbloft {

Outcome viewInstructions(ShellState&, Platform&) {
  return Outcome::kShowMenu;
}

}  // namespace orbloft
