#include "shell/text_field.h"

#include <algorithm>

#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/key_wait.h"

namespace orbloft {

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kEndOfFile = 26;  // Ctrl-Z ends a text file where it stands

bool ignored(Key key) {
  return key.isExtended() || key == keys::kTab || key == keys::kCtrlK || key.code == kLineFeed ||
         key.code == kEndOfFile;
}

}  // namespace

FieldChange applyFieldKey(TextField& field, Key key) {
  if (field.width < 1) return FieldChange::kIgnored;
  field.used = std::clamp(field.used, 0, field.width);
  const auto used = static_cast<size_t>(field.used);
  if (characterCount(field.text) < used) field.text = toCharacters(field.text, used);
  if (key == keys::kEnter) return field.used > 0 ? FieldChange::kFinished : FieldChange::kIgnored;
  if (key == keys::kBackspace) {
    if (field.used == 0) return FieldChange::kIgnored;
    field.text = std::string(firstCharacters(field.text, used - 1)) + " " +
                 std::string(afterCharacters(field.text, used));
    --field.used;
    return FieldChange::kChanged;
  }
  if (ignored(key)) return FieldChange::kIgnored;
  if (!formHolds(field.heldIn, key.code)) return FieldChange::kRefused;
  // The field holds as many cells as it is wide: a wide character takes two, and where it
  // no longer fits it takes the place of the last one, as any character does in a full
  // field.
  const std::string typed = key.text();
  const std::string_view inUse = firstCharacters(field.text, used);
  if (textWidth(inUse) + cellWidth(key.code) <= field.width) {
    field.text = std::string(inUse) + typed;
    ++field.used;
    return FieldChange::kChanged;
  }
  if (field.used == 0) return FieldChange::kIgnored;
  const std::string_view kept = firstCharacters(field.text, used - 1);
  if (textWidth(kept) + cellWidth(key.code) > field.width) return FieldChange::kIgnored;
  field.text = std::string(kept) + typed;
  return FieldChange::kChanged;
}

void drawFieldCursor(Screen& screen, int row, int column) {
  screen.printAt(row, column, glyphText(kBlock), kFieldCursorColours);
}

void drawTextField(const TextField& field, Screen& screen, ColourPair appointmentColours) {
  if (field.width < 1) return;
  const int row = field.screenRow();
  const auto used = static_cast<size_t>(std::clamp(field.used, 0, field.width));
  const std::string_view inUse = firstCharacters(field.text, used);
  // The cells in use: as many as the characters, but for wide ones.
  const int n = textWidth(inUse);
  const std::string_view last = used == 0 ? std::string_view() : afterCharacters(inUse, used - 1);
  screen.printAt(row, field.column, inUse, appointmentColours);
  if (n <= field.width - 1) {
    drawFieldCursor(screen, row, field.column + n);
    // Puts back the underscore under a cursor that has just moved left.
    if (n <= field.width - 2) screen.printAt(row, field.column + n + 1, "_", appointmentColours);
  } else {
    screen.printAt(row, field.column + n - textWidth(last), last, kFieldCursorColours);
  }
}

void startTextField(TextField& field, ShellState& state, Platform& platform) {
  field.text.clear();
  field.used = 0;
  field.lastKey.reset();
  continueTextField(field, state, platform);
}

void continueTextField(TextField& field, ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  for (;;) {
    // The wait draws the clock line in the appointment colours; the caller's colours are
    // kept for what it writes next.
    const int fg = screen.fg();
    const int bg = screen.bg();
    Key key = keyWait(state, platform);
    screen.color(fg, bg);

    field.lastKey = key;
    if (field.left()) return;
    field.entryStamp = timeStamp(platform.clock.now());
    FieldChange change = applyFieldKey(field, key);
    field.refused = change == FieldChange::kRefused;
    if (change == FieldChange::kFinished || field.refused) return;
    if (change == FieldChange::kIgnored) continue;
    if (field.perCharacter) return;
    drawTextField(field, screen, state.appointmentColours);
  }
}

}  // namespace orbloft
