#include "shell/appointments/form_fields.h"

#include <array>

#include "common/blinking_cursor.h"
#include "common/decimal.h"
#include "common/utf8.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/key_wait.h"
#include "shell/text_field.h"

namespace orbloft {

namespace {

inline constexpr int kYearFrom = 1987;
inline constexpr int kYearTo = 9999;
// Fields whose maximum is at most this show one typed digit with a leading blank.
inline constexpr int kBlankPaddedMaximum = 24;

// A key of a form, or how the form is left by it: Alt-M back to the appointment menu, the
// ways out of every screen.
struct FormKey {
  Key key;
  FieldLeft left;
};
FormKey formKey(ShellState& state, Platform& platform) {
  const Key key = keyWait(state, platform);
  return {key, key == keys::kAltM ? Outcome::kBack : wayOut(key)};
}

// The value of a digit key, or none.
std::optional<int> digitOf(Key key) {
  if (key.isExtended() || key.code < '0' || key.code > '9') return std::nullopt;
  return key.code - '0';
}

// Whether the key is the letter, in capitals or small.
bool isLetter(Key key, char upper) {
  return key == Key::character(static_cast<uint8_t>(upper)) ||
         key == Key::character(static_cast<uint8_t>(upper - 'A' + 'a'));
}

// One of two answers, by its letter in either case: the first also by Enter, and its letter
// blinks at the column while the field waits. Other keys are ignored.
struct Answer {
  char letter;
  std::string_view text;
};
FieldLeft chooseOfTwo(ShellState& state, Platform& platform, int column, Answer first,
                      Answer second, std::string& chosen) {
  drawBlinkingCursor(platform.screen, kFieldRow, column, state.appointmentColours,
                     std::string(1, first.letter));
  for (;;) {
    const auto [key, left] = formKey(state, platform);
    if (left) return left;
    if (key == keys::kEnter || isLetter(key, first.letter)) {
      chosen = first.text;
      return std::nullopt;
    }
    if (isLetter(key, second.letter)) {
      chosen = second.text;
      return std::nullopt;
    }
  }
}

// Where a refused field says what it takes: row 24 from column 2, over the columns that the
// weekly form's note holds there.
inline constexpr int kRefusalRow = 24;
inline constexpr int kRefusalColumn = 2;
inline constexpr int kRefusalWidth = 69;
// Why a note refuses a character.
inline constexpr std::string_view kNotInCp437 = "K_APT.DAT is in CP437, which has no ";

// A field's keys, with the line on row 24 that says what the field takes after it refused
// a value: the line stands until the next key, and what row 24 held before comes back.
class RefusalHint final : public Terminal {
 public:
  RefusalHint(ShellState& state, Platform& platform, std::string_view text)
      : state_(state),
        terminal_(platform.terminal),
        screen_(platform.screen),
        text_(text),
        fieldPlatform_(platform.withTerminal(*this)) {}
  RefusalHint(const RefusalHint&) = delete;
  RefusalHint& operator=(const RefusalHint&) = delete;

  // The platform the field runs on: its keys come through the hint.
  Platform& platform() { return fieldPlatform_; }

  // Puts the line up with another text.
  void putUp(std::string_view text) {
    text_ = text;
    putUp();
  }
  // Puts the line up, keeping what it covers.
  void putUp() {
    if (!shown_) {
      for (int col = 0; col < kRefusalWidth; ++col) {
        kept_[static_cast<size_t>(col)] = screen_.cell(kRefusalRow, kRefusalColumn + col);
      }
    }
    std::string line = toWidth(text_, kRefusalWidth);
    screen_.printAt(kRefusalRow, kRefusalColumn, line, state_.appointmentColours);
    shown_ = true;
  }

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override {
    std::optional<Key> key = terminal_.waitKey(timeout);
    if (key) takeDown();
    return key;
  }
  void show() override { terminal_.show(); }
  void release() override { terminal_.release(); }
  void reclaim() override { terminal_.reclaim(); }

 private:
  // Puts back what row 24 held, in its own colours; the colours and place of the screen's
  // writing stay as they were.
  void takeDown() {
    if (!shown_) return;
    shown_ = false;
    const int row = screen_.row(), col = screen_.col();
    for (int at = 0; at < kRefusalWidth; ++at) {
      screen_.putCell(kRefusalRow, kRefusalColumn + at, kept_[static_cast<size_t>(at)]);
    }
    screen_.locate(row, col);
  }

  ShellState& state_;
  Terminal& terminal_;
  Screen& screen_;
  std::string text_;
  Platform fieldPlatform_;
  std::array<Cell, kRefusalWidth> kept_{};
  bool shown_ = false;
};

// The second key of a number field after its first digit: a digit makes two, Enter keeps
// one; Backspace takes the first back (none); other keys are ignored.
struct SecondKey {
  bool takenBack = false;
  int value = 0;
  int digits = 1;
  FieldLeft left;
};
SecondKey takeSecondKey(ShellState& state, Platform& platform, int first) {
  for (;;) {
    const auto [key, left] = formKey(state, platform);
    if (left) return {.takenBack = false, .value = 0, .digits = 0, .left = left};
    if (key == keys::kEnter) return {.takenBack = false, .value = first, .digits = 1, .left = {}};
    if (key == keys::kBackspace) return {.takenBack = true, .value = 0, .digits = 0, .left = {}};
    if (auto second = digitOf(key)) {
      return {.takenBack = false, .value = first * 10 + *second, .digits = 2, .left = {}};
    }
  }
}

}  // namespace

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

std::string shownNumber(int value, int digitsTyped, int maximum) {
  if (digitsTyped == 2 || value == 0) return twoDigits(value);
  return (maximum <= kBlankPaddedMaximum ? " " : "0") + std::to_string(value);
}

bool validYear(std::string_view text) {
  if (text.size() != 4) return false;
  const auto value = readDecimal(text, DecimalRules{});
  return value && *value >= kYearFrom && *value <= kYearTo;
}

FieldLeft takeNumber(ShellState& state, Platform& platform, int column, int minimum, int maximum,
                     std::string_view name, int& value) {
  Screen& screen = platform.screen;
  const std::string takes =
      std::string(name) + " " + std::to_string(minimum) + "-" + std::to_string(maximum);
  RefusalHint hint(state, platform, takes);
  Platform& fieldPlatform = hint.platform();
  for (;;) {
    drawFieldCursor(screen, kFieldRow, column);
    std::optional<int> first;
    while (!first) {
      const auto [key, left] = formKey(state, fieldPlatform);
      if (left) return left;
      first = digitOf(key);
    }
    screen.printAt(kFieldRow, column, std::to_string(*first), state.appointmentColours);
    drawFieldCursor(screen, kFieldRow, column + 1);

    const SecondKey second = takeSecondKey(state, fieldPlatform, *first);
    if (second.left) return second.left;
    if (second.takenBack) {
      screen.printAt(kFieldRow, column, "__", state.appointmentColours);
      continue;
    }
    if (second.value < minimum || second.value > maximum) {
      screen.printAt(kFieldRow, column, "__", state.appointmentColours);
      hint.putUp();
      continue;
    }
    screen.printAt(kFieldRow, column, shownNumber(second.value, second.digits, maximum),
                   state.appointmentColours);
    value = second.value;
    return std::nullopt;
  }
}

FieldLeft takeFixedText(ShellState& state, Platform& platform, int column, int width,
                        bool (*valid)(std::string_view), std::string_view takes,
                        std::string& taken) {
  Screen& screen = platform.screen;
  RefusalHint hint(state, platform, takes);
  Platform& fieldPlatform = hint.platform();
  for (;;) {
    TextField field;
    field.formRow = kFieldRow - 2;  // the field lies on the field row itself
    field.column = column;
    field.width = width;
    field.perCharacter = true;
    drawFieldCursor(screen, kFieldRow, column);
    startTextField(field, state, fieldPlatform);
    for (;;) {
      if (auto left = field.left()) return left;
      // Enter is no way out of a fixed-length field: it ends when it is full.
      if (!field.finished()) {
        if (field.used == width) break;
        drawTextField(field, screen, state.appointmentColours);
      }
      continueTextField(field, state, fieldPlatform);
    }
    const std::string text = field.text.substr(0, static_cast<size_t>(width));
    screen.printAt(kFieldRow, column, text, state.appointmentColours);
    if (valid(text)) {
      taken = text;
      return std::nullopt;
    }
    screen.printAt(kFieldRow, column, std::string(static_cast<size_t>(width), '_'),
                   state.appointmentColours);
    hint.putUp();
  }
}

FieldLeft takeHalfDay(ShellState& state, Platform& platform, int column, int hour,
                      std::string& mark) {
  if (hour >= 12) {
    mark = "PM";
  } else if (hour == 0) {
    mark = "AM";
  } else if (auto left = chooseOfTwo(state, platform, column, {'A', "AM"}, {'P', "PM"}, mark)) {
    return left;
  }
  platform.screen.printAt(kFieldRow, column, mark, state.appointmentColours);
  return std::nullopt;
}

FieldLeft takeAudible(ShellState& state, Platform& platform, int column, std::string& flag) {
  if (auto left = chooseOfTwo(state, platform, column, {'Y', "Yes"}, {'N', "No "}, flag)) {
    return left;
  }
  platform.screen.printAt(kFieldRow, column, flag, state.appointmentColours);
  return std::nullopt;
}

FieldLeft takeNote(ShellState& state, Platform& platform, int column, int width, Note& note) {
  RefusalHint hint(state, platform, "");
  TextField field;
  field.formRow = kFieldRow;
  field.column = column;
  field.width = width;
  field.heldIn = platform.files.writtenForm(state.appointments.encoding);
  drawFieldCursor(platform.screen, field.screenRow(), column);
  startTextField(field, state, hint.platform());
  // A character that K_APT.DAT cannot hold is refused with a beep, and row 24 says why.
  while (field.refused) {
    platform.speaker.beep();
    hint.putUp(std::string(kNotInCp437) + field.lastKey->text());
    continueTextField(field, state, hint.platform());
  }
  if (auto left = field.left()) return left;
  note = {field.text, field.entryStamp};
  return std::nullopt;
}

}  // namespace orbloft
