#include "shell/appointments/form_fields.h"

#include "shell/appointments/appointment_screen.h"
#include "shell/key_wait.h"
#include "shell/outcome.h"
#include "shell/text_field.h"

namespace orbloft {

namespace {

inline constexpr int kYearFrom = 1987;
inline constexpr int kYearTo = 9999;
// Fields whose maximum is at most this show one typed digit with a leading blank.
inline constexpr int kBlankPaddedMaximum = 24;

// The next key of a form: Esc leaves the reminder, Alt-M the form.
Key formKey(ShellState& state, Platform& platform) {
  Key key = keyWait(state, platform);
  if (key == keys::kAltM) throw FormLeft{};
  return key;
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

// Writes what a field shows, in the appointment colours.
void show(ShellState& state, Screen& screen, int row, int column, std::string_view text) {
  screen.color(state.appointmentColours);
  printAt(screen, row, column, text);
}

// A letter shown blinking where a one-key answer is awaited, with the key it stands for.
void showBlinkingAnswer(ShellState& state, Screen& screen, int column, std::string_view letter) {
  screen.color(blinkingBright(state.appointmentColours.fg), state.appointmentColours.bg);
  printAt(screen, kFieldRow, column, letter);
  screen.color(state.appointmentColours);
}

// One of two answers, by its letter in either case: the first also by Enter, and its letter
// blinks at the column while the field waits. Other keys are ignored.
struct Answer {
  char letter;
  std::string_view text;
};
std::string chooseOfTwo(ShellState& state, Platform& platform, int column, Answer first,
                        Answer second) {
  showBlinkingAnswer(state, platform.screen, column, std::string(1, first.letter));
  for (;;) {
    Key key = formKey(state, platform);
    if (key == keys::kEnter || isLetter(key, first.letter)) return std::string(first.text);
    if (isLetter(key, second.letter)) return std::string(second.text);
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
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= kYearFrom && value <= kYearTo;
}

int takeNumber(ShellState& state, Platform& platform, int column, int minimum, int maximum) {
  Screen& screen = platform.screen;
  for (;;) {
    drawFieldCursor(screen, kFieldRow, column);
    std::optional<int> first;
    while (!first) first = digitOf(formKey(state, platform));
    show(state, screen, kFieldRow, column, std::to_string(*first));
    drawFieldCursor(screen, kFieldRow, column + 1);

    int value = *first;
    int typed = 1;
    for (;;) {
      Key key = formKey(state, platform);
      if (key == keys::kEnter) break;
      if (auto second = digitOf(key)) {
        value = value * 10 + *second;
        typed = 2;
        break;
      }
    }
    if (value < minimum || value > maximum) {
      show(state, screen, kFieldRow, column, "__");
      continue;
    }
    show(state, screen, kFieldRow, column, shownNumber(value, typed, maximum));
    return value;
  }
}

std::string takeFixedText(ShellState& state, Platform& platform, int column, int width,
                          bool (*valid)(std::string_view)) {
  Screen& screen = platform.screen;
  for (;;) {
    TextField field;
    field.formRow = kFieldRow - 2;  // the field lies on the field row itself
    field.column = column;
    field.width = width;
    field.perCharacter = true;
    drawFieldCursor(screen, kFieldRow, column);
    startTextField(field, state, platform);
    for (;;) {
      if (field.leftForAppointmentMenu()) throw FormLeft{};
      // Enter is no way out of a fixed-length field: it ends when it is full.
      if (!field.finished()) {
        if (field.used == width) break;
        drawTextField(field, screen, state.appointmentColours);
      }
      continueTextField(field, state, platform);
    }
    const std::string text = field.text.substr(0, static_cast<size_t>(width));
    show(state, screen, kFieldRow, column, text);
    if (valid(text)) return text;
    show(state, screen, kFieldRow, column, std::string(static_cast<size_t>(width), '_'));
  }
}

std::string takeHalfDay(ShellState& state, Platform& platform, int column, int hour) {
  std::string mark;
  if (hour >= 12) {
    mark = "PM";
  } else if (hour == 0) {
    mark = "AM";
  } else {
    mark = chooseOfTwo(state, platform, column, {'A', "AM"}, {'P', "PM"});
  }
  show(state, platform.screen, kFieldRow, column, mark);
  return mark;
}

std::string takeAudible(ShellState& state, Platform& platform, int column) {
  std::string flag = chooseOfTwo(state, platform, column, {'Y', "Yes"}, {'N', "No "});
  show(state, platform.screen, kFieldRow, column, flag);
  return flag;
}

Note takeNote(ShellState& state, Platform& platform, int column, int width) {
  TextField field;
  field.formRow = kFieldRow;
  field.column = column;
  field.width = width;
  drawFieldCursor(platform.screen, field.screenRow(), column);
  startTextField(field, state, platform);
  if (field.leftForAppointmentMenu()) throw FormLeft{};
  return {field.text, field.entryStamp};
}

}  // namespace orbloft
