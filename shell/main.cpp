// K, the menu shell.
#include "common/run_program.h"
#include "shell/shell.h"

int main() {
  return orbloft::runOnTerminal(orbloft::runShell);
}
