#include "platform/terminal_restore.h"

#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/mouse_reporting.h"
#include "platform/terminfo.h"

namespace orbloft {

namespace {

// Ready before any signal, so that a handler only writes what is here.
struct termios noted;
bool haveModes = false;
char restoreSequence[256];
size_t restoreLength = 0;
// Whether restoreTerminalAfterAnother has loaded the description, or found none.
bool descriptionTried = false;

}  // namespace

bool loadTerminalDescription() {
  if (!::isatty(STDOUT_FILENO)) return false;
  int error = 0;
  return ::setupterm(nullptr, STDOUT_FILENO, &error) == OK;
}

void rememberTerminalModes() {
  haveModes = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &noted) == 0;
}

void setDrawingModes() {
  if (!haveModes) return;
  // Starts from the noted modes, not the current ones, so a repeated call gives the same result.
  struct termios modes = noted;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

void restoreTerminalModes() {
  if (haveModes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &noted);
}

void prepareTerminalRestore() {
  restoreLength = 0;
  const auto append = [](std::string_view value) {
    if (restoreLength + value.size() > sizeof restoreSequence) return;
    std::memcpy(restoreSequence + restoreLength, value.data(), value.size());
    restoreLength += value.size();
  };
  // The mouse is the terminal's own again, whether or not the program had taken it.
  if (auto mouse = describedMouseReporting()) append(mouse->off);
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    // A terminal may lack any of them (dumb has none of the three).
    if (const char* value = terminfo::string(name)) append(value);
  }
}

void restoreTerminal() {
  // TCSANOW changes the modes without first waiting for pending output, unlike TCSADRAIN above.
  if (haveModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &noted);
  if (restoreLength > 0) {
    [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, restoreSequence, restoreLength);
  }
}

void restoreTerminalAfterAnother() {
  if (!descriptionTried) {
    descriptionTried = true;
    if (loadTerminalDescription()) prepareTerminalRestore();
  }
  restoreTerminal();
}

}  // namespace orbloft
