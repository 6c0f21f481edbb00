#include "common/mouse_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/click_labels.h"
#include "common/glyphs.h"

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

// The keys a command line names answer a click on their names, a function key's label to
// its end ("F7-TEXT"); what lies between them, and a name inside a word, answer nothing.
TEST(ClickLabels, TheKeysACommandLineNames) {
  const std::string viewer =
      std::string("Commands: ") + kDownArrow + ", PgDn, F1 to print, Esc to exit.";
  const std::string bar =
      "F1-HELP F2-MENU F3-LOCTN F4-COLOR        F6-FILE F7-TEXT F8-ADD F9-DEL F10-EXIT";
  const std::string removal = "COMMANDS: \x19,\x18,PgDn,PgUp, Space = delete \"R\", " +
                              aroundEnter("", " = remove selected appts.");
  const std::string reminder =
      "COMMANDS: Alt-M = Return to Selection Menu; Esc = Exit Appointment Reminder.";
  const std::string words = "F11 xF1 PgDnx Escape F1x";
  using Keys = std::vector<Key>;
  struct Case {
    const std::string& text;
    int col;  // where a click falls, from the text's first column
    Keys keys;
  } const cases[] = {
      {viewer, 10, {keys::kDown}},
      {viewer, 11, {}},
      {viewer, 13, {keys::kPgDn}},
      {viewer, 16, {keys::kPgDn}},
      {viewer, 19, {keys::f(1)}},
      {viewer, 21, {}},
      {viewer, 34, {keys::kEsc}},
      {viewer, 38, {}},
      {bar, 0, {keys::f(1)}},
      {bar, 6, {keys::f(1)}},
      {bar, 7, {}},
      {bar, 49, {keys::f(7)}},
      {bar, 71, {keys::f(10)}},
      {bar, 78, {keys::f(10)}},
      {bar, 36, {}},
      {removal, 10, {keys::kDown}},
      {removal, 12, {keys::kUp}},
      {removal, 14, {keys::kPgDn}},
      {removal, 19, {keys::kPgUp}},
      {removal, 25, {Key::character(' ')}},
      {removal, 45, {keys::kEnter}},
      {removal, 47, {keys::kEnter}},
      {removal, 48, {}},
      {reminder, 10, {keys::kAltM}},
      {reminder, 14, {keys::kAltM}},
      {reminder, 44, {keys::kEsc}},
      {reminder, 50, {}},
      {words, 0, {}},
      {words, 5, {}},
      {words, 8, {}},
      {words, 14, {}},
      {words, 21, {}},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.printAt(25, 1, c.text);
    clickableKeyNames(screen, 25);
    EXPECT_EQ(screen.clickKeys(25, 1 + c.col), c.keys) << c.text << " at " << c.col;
  }
  // Only from the columns asked for.
  Screen screen;
  screen.printAt(24, 1, viewer);
  clickableKeyNames(screen, 24, 20);
  EXPECT_EQ(screen.clickKeys(24, 13), Keys{});
  EXPECT_EQ(screen.clickKeys(24, 35), Keys{keys::kEsc});
}

// A question's Y and N answer a click with the letters, the rest of it nothing; once the
// answer stands on its row, nothing.
TEST(ClickLabels, TheAnswersOfAQuestion) {
  Screen screen;
  screen.printAt(23, 1, "Do you want to save changes made to the above menu (Y/N)?");
  clickableAnswers(screen, 23);
  EXPECT_EQ(screen.clickKeys(23, 53), std::vector<Key>{Key::character('Y')});
  EXPECT_EQ(screen.clickKeys(23, 55), std::vector<Key>{Key::character('N')});
  for (int col : {52, 54, 56, 10}) EXPECT_EQ(screen.clickKeys(23, col), std::vector<Key>{}) << col;
  screen.printAt(23, 60, "N");  // the answer in place of the cursor
  EXPECT_EQ(screen.clickKeys(23, 53), std::vector<Key>{}) << "once answered";
  Screen plain;
  plain.printAt(23, 1, "Hit Enter to continue (Y)");
  clickableAnswers(plain, 23);
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(plain.clickKeys(23, col), std::vector<Key>{});
}

}  // namespace
}  // namespace orbloft
