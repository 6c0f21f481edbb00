/*
 * Saves standard input's modes and later puts them back, then sends reset strings to standard
 * output; without an earlier successful save the modes stay untouched.
 */
#include "launcher/terminal_repair.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace orbloft {

namespace {
struct termios remembered;
bool haveModes = false;
}  // namespace

void rememberTerminal() {
  haveModes = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &remembered) == 0;
}

void repairTerminal() {
  if (haveModes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &remembered);
  if (!::isatty(STDOUT_FILENO)) return;
  int error = 0;
  // Given somewhere to put the error, setupterm returns on an unknown terminal instead of exiting
  // the program.
  if (::setupterm(nullptr, STDOUT_FILENO, &error) != OK) return;
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    char* value = ::tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) ::putp(value);
  }
  std::fflush(stdout);
}

}  // namespace orbloft
