#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

namespace orbloft::terminfo {

const char* string(const char* name) {
  if (cur_term == nullptr) return nullptr;
  // The reader gives (char*)-1 for a name that is not a string capability.
  char* value = ::tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool flag(const char* name) {
  return cur_term != nullptr && ::tigetflag(name) > 0;
}

int number(const char* name) {
  if (cur_term == nullptr) return 0;
  int value = ::tigetnum(name);
  return value > 0 ? value : 0;
}

}  // namespace orbloft::terminfo
