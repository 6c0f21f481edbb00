#include "shell/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/outcome.h"
#include "tests/shell/screen_fixture.h"

namespace orbloft {
namespace {

using namespace std::chrono_literals;
using test::keyNamed;
using test::shellStateFor;
using test::TestRig;

// The note field of the one-time form: form row 12, so on row 14, from column 28, 31 wide.
TextField noteField() {
  // The field covers columns 28 to 58. perCharacter keeps its default, so a call on this field
  // runs through typed characters without returning.
  TextField field;
  field.formRow = 12;
  field.column = 28;
  field.width = 31;
  return field;
}

TEST(TextField, KeyRules) {
  struct Case {
    const char* what;
    int width;
    std::vector<std::string> keys;  // by name; a longer name of one key each
    std::string text;
    int used;
    FieldChange lastChange;
  } const cases[] = {
      {"abc and two Backspaces keep two blanks",
       31,
       {"a", "b", "c", "Backspace", "Backspace"},
       "a  ",
       1,
       FieldChange::kChanged},
      {"typing over the blanks drops them",
       31,
       {"a", "b", "c", "Backspace", "Backspace", "x"},
       "ax",
       2,
       FieldChange::kChanged},
      {"Enter in an empty field does nothing", 31, {"Enter"}, "", 0, FieldChange::kIgnored},
      {"Backspace in an empty field does nothing", 31, {"Backspace"}, "", 0, FieldChange::kIgnored},
      {"Enter with text finishes", 31, {"a", "Enter"}, "a", 1, FieldChange::kFinished},
      {"Enter after everything was taken back does nothing",
       31,
       {"a", "Backspace", "Enter"},
       " ",
       0,
       FieldChange::kIgnored},
      {"Tab, Ctrl-K and extended keys are ignored",
       31,
       {"a", "Tab", "Ctrl-K", "F1", "Up"},
       "a",
       1,
       FieldChange::kIgnored},
      {"other control characters are typed",
       31,
       {"Ctrl-A", "Ctrl-B"},
       "\x01\x02",
       2,
       FieldChange::kChanged},
      {"line feed and Ctrl-Z, which would break the file's lines, are ignored",
       31,
       {"a", "Ctrl-Z", "Ctrl-J"},
       "a",
       1,
       FieldChange::kIgnored},
      {"a full field's last character is replaced",
       3,
       {"a", "b", "c", "d", "e"},
       "abe",
       3,
       FieldChange::kChanged},
      {"characters past ASCII are typed",
       31,
       {"\xC3\xBC", "\xC3\x9F"},
       "\xC3\xBC\xC3\x9F",
       2,
       FieldChange::kChanged},
  };
  for (const auto& c : cases) {
    TextField field;
    field.width = c.width;
    FieldChange change = FieldChange::kIgnored;
    for (const auto& name : c.keys) {
      Key key = name == "Ctrl-J" ? Key::character(10) : keyNamed(name);
      change = applyFieldKey(field, key);
    }
    EXPECT_EQ(field.text, c.text) << c.what;
    EXPECT_EQ(field.used, c.used) << c.what;
    EXPECT_EQ(change, c.lastChange) << c.what;
  }
}

TEST(TextField, ThirtyOneCharactersShowTheLastBlinkingAndBackspaceMovesTheBlockIn) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  const std::string typed = "abcdefghijklmnopqrstuvwxyz01234";  // 31
  TextField field = noteField();
  rig.terminal.type(typed).keys({"Enter"});
  startTextField(field, state, rig.platform);
  EXPECT_TRUE(field.finished());
  EXPECT_EQ(field.text, typed);
  EXPECT_EQ(rig.text(14, 28, 31), typed);
  EXPECT_EQ(rig.screen.cell(14, 57), (Cell{'3', kCyan, kRed}));  // 30 steady
  EXPECT_EQ(rig.screen.cell(14, 58), (Cell{'4', 23, 7}));        // the 31st blinking
  EXPECT_EQ(rig.screen.cell(14, 59).ch, ' ');                    // nothing past the field

  // A 32nd character replaces the 31st; Backspace takes it and the block takes its place.
  rig.terminal.type("Z");
  EXPECT_THROW(continueTextField(field, state, rig.platform), test::ScriptSpent);
  EXPECT_EQ(field.text, typed.substr(0, 30) + "Z");
  EXPECT_EQ(rig.screen.cell(14, 58), (Cell{'Z', 23, 7}));
  rig.terminal.keys({"Backspace"});
  EXPECT_THROW(continueTextField(field, state, rig.platform), test::ScriptSpent);
  EXPECT_EQ(field.used, 30);
  EXPECT_EQ(rig.screen.cell(14, 58), (Cell{pcGlyph(kBlock), 23, 7}));
  EXPECT_EQ(rig.screen.cell(14, 57), (Cell{'3', kCyan, kRed}));
}

TEST(TextField, BackspacesLeaveBlanksInTheResultAndPutTheUnderscoresBack) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  TextField field = noteField();
  // The empty field as the form draws it.
  rig.screen.color(kCyan, kRed);
  rig.screen.locate(14, 28);
  rig.screen.print(std::string(31, '_'));
  rig.terminal.type("abc").keys({"Backspace", "Backspace", "Enter"});
  startTextField(field, state, rig.platform);
  EXPECT_EQ(field.text, "a  ");
  EXPECT_EQ(rig.text(14, 28, 6), std::string("a") + kBlock + "____");
  EXPECT_EQ(rig.screen.cell(14, 29), (Cell{pcGlyph(kBlock), 23, 7}));
  EXPECT_EQ(rig.screen.cell(14, 30), (Cell{'_', kCyan, kRed}));
}

TEST(TextField, PerCharacterModeReturnsAfterEachChangeAndDrawsNothing) {
  TestRig rig;
  ShellState state = shellStateFor(rig);
  TextField field;
  field.formRow = 12;
  field.column = 19;
  field.width = 4;
  field.perCharacter = true;
  rig.terminal.keys({"Tab", "Enter", "1"});
  // Tab and Enter are both ignored in the empty field and do not end the call; it returns at the
  // 1, the first key that changes something.
  startTextField(field, state, rig.platform);
  EXPECT_EQ(field.text, "1");
  EXPECT_EQ(field.lastKey, Key::character('1'));
  EXPECT_FALSE(field.finished());
  EXPECT_EQ(rig.row(14), "");  // the caller echoes

  rig.terminal.keys({"Backspace"});
  // Taking a character back counts as a change too. If it did not return here, the spent script
  // would throw and fail the test.
  continueTextField(field, state, rig.platform);
  EXPECT_EQ(field.used, 0);
  EXPECT_EQ(field.lastKey, keys::kBackspace);

  // Starting again empties the field.
  rig.terminal.keys({"9"});
  startTextField(field, state, rig.platform);
  EXPECT_EQ(field.text, "9");
}

TEST(TextField, AltMReturnsAtOnceAndEveryOtherKeyTakesTheEntryStamp) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 14, 29, 30);
  ShellState state = shellStateFor(rig);
  TextField field = noteField();
  // An ignored key at 14:29 takes the stamp; Alt-M a minute later does not.
  rig.terminal.keys({"Tab"}).pause(60s).keys({"Alt-M"});
  startTextField(field, state, rig.platform);
  EXPECT_EQ(field.left(), Outcome::kBack);
  EXPECT_EQ(field.entryStamp, "198805171429");
  EXPECT_EQ(field.used, 0);

  rig.terminal.type("x").pause(120s).keys({"Enter"});
  startTextField(field, state, rig.platform);
  EXPECT_TRUE(field.finished());
  EXPECT_EQ(field.entryStamp, "198805171432");  // the final Enter's
}

// Esc and Ctrl-\ leave the field at once, as they leave every screen.
TEST(TextField, EscAndTheQuitKeyLeaveTheField) {
  for (const auto& [key, left] :
       {std::pair{"Esc", Outcome::kShowMenu}, std::pair{"Ctrl-\\", Outcome::kQuit}}) {
    TestRig rig;
    ShellState state = shellStateFor(rig);
    TextField field = noteField();
    rig.terminal.type("ab").keys({key}).type("c");
    startTextField(field, state, rig.platform);
    EXPECT_EQ(field.left(), left) << key;
    EXPECT_FALSE(field.finished()) << key;
    EXPECT_FALSE(rig.terminal.spent()) << key;  // "c" was never read
  }
}

TEST(TextField, TheClockLineGoesOnInTheAppointmentColoursWhileTheFieldWaits) {
  TestRig rig;
  rig.clock.set(1988, 5, 17, 9, 5, 50);
  ShellState state = shellStateFor(rig);
  TextField field = noteField();
  // The form's last drawing was the blinking block.
  rig.screen.color(23, 7);
  rig.terminal.pause(15s).keys({"Alt-M"});
  // The 15 seconds take the clock from 9:05:50 to 9:06:05, so the minute changes during the wait
  // and the line must be redrawn before Alt-M arrives.
  startTextField(field, state, rig.platform);
  EXPECT_EQ(rig.text(1, 56, 22), "TUESDAY  5/17  9:06 AM");
  EXPECT_EQ(rig.screen.cell(1, 60), (Cell{'D', kCyan, kRed}));
  EXPECT_EQ(rig.screen.fg(), 23);  // the caller's colours are left as they were
  EXPECT_EQ(rig.screen.bg(), 7);
}

}  // namespace
}  // namespace orbloft
