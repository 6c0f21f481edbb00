// K_EDIT, the menu editor.
#include "common/run_program.h"
#include "editor/editor.h"

int main() {
  return orbloft::runOnTerminal(orbloft::runEditor);
}
