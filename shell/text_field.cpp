#include "shell/text_field.h"

#include <algorithm>

#include "common/glyphs.h"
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
  if (field.text.size() < static_cast<size_t>(field.used)) {
    field.text.resize(static_cast<size_t>(field.used), ' ');
  }
  if (key == keys::kEnter) return field.used > 0 ? FieldChange::kFinished : FieldChange::kIgnored;
  if (key == keys::kBackspace) {
    if (field.used == 0) return FieldChange::kIgnored;
    field.text[static_cast<size_t>(field.used - 1)] = ' ';
    --field.used;
    return FieldChange::kChanged;
  }
  if (ignored(key)) return FieldChange::kIgnored;
  const char typed = static_cast<char>(key.code);
  if (field.used < field.width) {
    field.text.resize(static_cast<size_t>(field.used));
    field.text += typed;
    ++field.used;
  } else {
    field.text[static_cast<size_t>(field.used - 1)] = typed;
  }
  return FieldChange::kChanged;
}

void drawFieldCursor(Screen& screen, int row, int column) {
  screen.printAt(row, column, std::string(1, kBlock), kFieldCursorColours);
}

void drawTextField(const TextField& field, Screen& screen, ColourPair appointmentColours) {
  if (field.width < 1) return;
  const int row = field.screenRow();
  const int n = std::clamp(field.used, 0, field.width);
  screen.printAt(row, field.column, std::string_view(field.text).substr(0, static_cast<size_t>(n)),
                 appointmentColours);
  if (n <= field.width - 1) {
    drawFieldCursor(screen, row, field.column + n);
    // Puts back the underscore under a cursor that has just moved left.
    if (n <= field.width - 2) screen.printAt(row, field.column + n + 1, "_", appointmentColours);
  } else {
    const auto last = static_cast<size_t>(n - 1);
    screen.printAt(row, field.column + field.width - 1,
                   std::string(1, last < field.text.size() ? field.text[last] : ' '),
                   kFieldCursorColours);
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
    if (change == FieldChange::kFinished) return;
    if (change == FieldChange::kIgnored) continue;
    if (field.perCharacter) return;
    drawTextField(field, screen, state.appointmentColours);
  }
}

}  // namespace orbloft
