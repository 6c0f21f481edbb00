#include "shell/hand_off_message.h"

#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/key_wait.h"

namespace orbloft {

void showHandOffFailure(Platform& platform, std::string_view reason, std::string_view meaning) {
  Screen& screen = platform.screen;
  std::string first(reason);
  if (!first.empty() && first[0] >= 'a' && first[0] <= 'z')
    first[0] = static_cast<char>(first[0] - 'a' + 'A');
  std::string second = aroundEnter(std::string(meaning) + " Hit ", " to continue...");
  first = toWidth(first, 79);
  second = toWidth(second, 79);
  screen.locate(23, 1);
  screen.print(first);
  screen.locate(24, 1);
  screen.print(second);
  waitForEnterOrEsc(platform.terminal);
}

}  // namespace orbloft
