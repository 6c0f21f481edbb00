/*
 * Writes the status row of the appointment screens and holds their waits for given keys. A failure
 * message is fitted to that row, then stays until Enter or a way out, which the caller gets as an
 * Outcome.
 */
#include "shell/appointments/appointment_screen.h"

#include <algorithm>

#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/key_wait.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kContinueStart = ". Hit ";
inline constexpr std::string_view kContinueEnd = " to continue...";

}  // namespace

void showStatus(ShellState& state, Screen& screen, std::string_view text) {
  const std::string shown = toWidth(text, kStatusWidth);
  screen.printAt(kStatusRow, kStatusColumn, shown, state.appointmentColours);
}

Key waitForOneOf(ShellState& state, Platform& platform, std::initializer_list<Key> wanted) {
  for (;;) {
    Key key = keyWait(state, platform);
    // A way out ends the wait though it is not in `wanted`, so callers must test for it.
    if (wayOut(key) || std::find(wanted.begin(), wanted.end(), key) != wanted.end()) return key;
  }
}

Outcome waitForEnter(ShellState& state, Platform& platform) {
  return wayOut(waitForOneOf(state, platform, {keys::kEnter})).value_or(Outcome::kBack);
}

std::string writeFailureText(const FileResult& failure) {
  std::string text = failure.error.empty() ? std::string("cannot write the file") : failure.error;
  // The fallback above keeps the text from being empty, so text[0] exists: "cannot" becomes
  // "Cannot".
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

Outcome reportWriteFailure(ShellState& state, Platform& platform, const FileResult& failure) {
  std::string hint = aroundEnter(kContinueStart, kContinueEnd);
  std::string text = writeFailureText(failure);
  // A long reason keeps its words, and the hint ends at the Enter symbol.
  if (textWidth(text) + textWidth(hint) > kStatusWidth) hint = aroundEnter(kContinueStart);
  // Only the reason is cut, to the columns the hint leaves; the shorter hint gives it 15 more.
  text = std::string(fittingWidth(text, kStatusWidth - textWidth(hint)));
  text += hint;
  text = toWidth(text, kStatusWidth);
  showStatus(state, platform.screen, text);
  return waitForEnter(state, platform);
}

}  // namespace orbloft
