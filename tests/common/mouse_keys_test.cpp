#include "common/mouse_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orbloft {
namespace {

using Action = MouseReport::Action;

MouseReport click(int row, int col, int button = MouseReport::kLeftButton) {
  return {Action::kPress, button, row, col};
}

// A screen with "A   Today" on row 7 from column 24 answering with A over the text, and
// the function-key label "F1-HELP" on row 25 answering with F1.
struct Drawn {
  Screen screen;
  Drawn() {
    screen.printAt(7, 24, "A   Today");
    screen.clickable(7, 24, 9, Key::character('A'));
    screen.printAt(25, 1, "F1-HELP");
    screen.clickable(25, 1, 7, keys::f(1));
  }
};

// A click gives the keys of the target under it, for as long as the target's cells show
// what they showed when it was set; elsewhere, and for anything but the left button's
// press, nothing.
TEST(MouseKeys, AClickGivesTheKeysOfWhatIsClicked) {
  const std::vector<Key> a = {Key::character('A')}, f1 = {keys::f(1)}, none;
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    MouseReport report;
    std::vector<Key> keys;
  } const cases[] = {
      {"on the entry's first cell", nullptr, click(7, 24), a},
      {"on its last", nullptr, click(7, 32), a},
      {"just before it", nullptr, click(7, 23), none},
      {"just after it", nullptr, click(7, 33), none},
      {"a row below", nullptr, click(8, 24), none},
      {"on the label of row 25", nullptr, click(25, 4), f1},
      {"the right button", nullptr, click(7, 24, 2), none},
      {"the button let go", nullptr, {Action::kRelease, 0, 7, 24}, none},
      {"a move over it", nullptr, {Action::kMove, 0, 7, 24}, none},
      {"off the screen", nullptr, click(26, 24), none},
      {"the entry blanked", [](Screen& s) { s.printAt(7, 24, "         "); }, click(7, 24), none},
      {"one of its cells written over", [](Screen& s) { s.printAt(7, 30, "x"); }, click(7, 24),
       none},
      {"its colours changed",
       [](Screen& s) {
         s.color(15, 1);
         s.printAt(7, 24, "A   Today");
       },
       click(7, 24), none},
      {"drawn again as it was", [](Screen& s) { s.printAt(7, 24, "A   Today"); }, click(7, 24), a},
      {"the screen cleared and the entry drawn again",
       [](Screen& s) {
         s.cls();
         s.printAt(7, 24, "A   Today");
       },
       click(7, 24), none},
      {"the targets dropped", [](Screen& s) { s.dropClickTargets(); }, click(25, 1), none},
      {"scrolled up a row",
       [](Screen& s) {
         s.locate(24, 1);
         s.printLine();
       },
       click(7, 24), none},
      {"a target set over it", [](Screen& s) { s.clickable(7, 30, 5, Key::character('B')); },
       click(7, 24), none},
      {"the keys of the target set over it",
       [](Screen& s) {
         s.clickable(7, 30, 5, {keys::kDown, keys::kDown});
       },
       click(7, 34), std::vector<Key>{keys::kDown, keys::kDown}},
  };
  for (const auto& c : cases) {
    Drawn drawn;
    if (c.change) c.change(drawn.screen);
    EXPECT_EQ(mouseKeys(drawn.screen, c.report), c.keys) << c.what;
  }
}

// The wheel gives the keys the screen set for it, as many as its step, anywhere on it;
// nothing where none are set, and nothing once the screen has been cleared.
TEST(MouseKeys, TheWheelGivesTheScreensKeysForIt) {
  const MouseReport up{Action::kWheelUp, 0, 3, 3}, down{Action::kWheelDown, 1, 200, 300};
  Screen screen;
  EXPECT_EQ(mouseKeys(screen, up), std::vector<Key>{});
  screen.scrollsWith({std::nullopt, keys::kDown, 3});
  EXPECT_EQ(mouseKeys(screen, down), std::vector<Key>(3, keys::kDown));
  EXPECT_EQ(mouseKeys(screen, up), std::vector<Key>{}) << "a way that scrolls nothing";
  screen.scrollsWith({keys::kUp, keys::kDown, 1});
  EXPECT_EQ(mouseKeys(screen, up), std::vector<Key>{keys::kUp});
  screen.cls();
  EXPECT_EQ(mouseKeys(screen, down), std::vector<Key>{});
}

}  // namespace
}  // namespace orbloft
