/*
 * Prints a failure's reason and meaning on rows 23 and 24, leaving the other rows as they are,
 * then waits for a key.
 */
#include "shell/hand_off_message.h"

#include "common/enter_or_esc.h"
#include "common/glyphs.h"
#include "common/utf8.h"

namespace orbloft {

Outcome showHandOffFailure(Platform& platform, std::string_view reason, std::string_view meaning) {
  Screen& screen = platform.screen;
  std::string first(reason);
  // Only a first letter a to z is raised; an empty reason or a non-ASCII first byte stays
  // unchanged.
  if (!first.empty() && first[0] >= 'a' && first[0] <= 'z')
    first[0] = static_cast<char>(first[0] - 'a' + 'A');
  std::string second = aroundEnter(std::string(meaning) + " Hit ", " to continue...");
  first = toWidth(first, 79);
  second = toWidth(second, 79);
  screen.locate(23, 1);
  screen.print(first);
  screen.locate(24, 1);
  screen.print(second);
  return waitForEnterOrEsc(platform.terminal) == keys::kQuit ? Outcome::kQuit : Outcome::kShowMenu;
}

}  // namespace orbloft
