/*
 * Puts questions and messages on the main screen and turns the keys typed into an Ending. Each one
 * sets state.message and then waits in a loop, so keys that are no answer leave it standing. The
 * save question also compares file identities, and the failure report adds a reason to its
 * message.
 */
#include "editor/questions.h"

#include <string>

#include "common/glyphs.h"
#include "common/utf8.h"
#include "editor/editor_screen.h"
#include "editor/names.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNotSaved = "Could not save ";
inline constexpr std::string_view kHitEnter = "; hit ";
inline constexpr std::string_view kChangedElsewhere =
    " was changed by another program since it was opened; N keeps it";

// The answers to a Y/N question, in either case.
bool isYes(Key key) {
  return key == Key::character('Y') || key == Key::character('y');
}
bool isNo(Key key) {
  return key == Key::character('N') || key == Key::character('n');
}

}  // namespace

std::string enterToContinue() {
  return aroundEnter({}, kToContinue);
}

Ending askYesNo(EditorState& state, Platform& platform, std::string_view question, int cursorColumn,
                bool echo) {
  // Still set when this returns; callers such as takeName reset it. The beep is outside the loop,
  // so a wrong key does not repeat it.
  state.message = PromptMessage{std::string(question), normalColours(state), cursorColumn, {}};
  platform.speaker.beep();
  for (;;) {
    const Key key = waitOnMainScreen(state, platform);
    if (key == keys::kQuit) return Ending::kExitKey;
    if (!isYes(key) && !isNo(key)) continue;
    if (echo) {
      // The answer stands where the "_" stood until the screen is next painted.
      state.message->answer = static_cast<char>(key.code);
      // No further wait follows here, so the answer is painted before the caller goes on, perhaps
      // to a save.
      paintMainScreen(state, platform.screen);
    }
    return isYes(key) ? Ending::kYes : Ending::kNo;
  }
}

Ending askToSave(EditorState& state, Platform& platform, std::string_view fileName,
                 const std::optional<FileIdentity>& opened, const SaveQuestion& asIs,
                 const SaveQuestion& over) {
  for (;;) {
    const std::optional<FileIdentity> asked = platform.files.identity(fileName);
    // A file that appeared or vanished since the opening counts as changed too; one missing both
    // times does not.
    const bool changed = asked != opened;
    if (changed) {
      state.reason = fileNameShown(platform.files, fileName) + std::string(kChangedElsewhere);
    }
    const SaveQuestion& question = changed ? over : asIs;
    const Ending answer = askYesNo(state, platform, question.text, question.cursorColumn, true);
    if (changed) state.reason.clear();
    if (answer != Ending::kYes) return answer;
    // A yes holds only for the file as it was when asked. Opened as A and changed to B while the
    // question stood, it is asked about again, now with the "over" text; a yes with B still there
    // is then taken.
    if (platform.files.identity(fileName) == asked) return Ending::kYes;
  }
}

Ending showMessage(EditorState& state, Platform& platform, std::string_view text, int cursorColumn,
                   ColourPair colours) {
  state.message = PromptMessage{std::string(text), colours, cursorColumn, {}};
  for (;;) {
    const Key key = waitOnMainScreen(state, platform);
    if (key == keys::kQuit) return Ending::kExitKey;
    if (key == keys::kEnter || key == keys::kEsc) return Ending::kDone;
  }
}

Ending reportSaveFailure(EditorState& state, Platform& platform, std::string_view fileName,
                         std::string_view reason) {
  std::string name = fileNameShown(platform.files, fileName);
  std::string text = std::string(kNotSaved) + name + std::string(kHitEnter) + enterToContinue();
  state.reason = reason;
  // Puts the "_" two columns past the text, whatever the name's length, as the fixed questions do:
  // 57 columns of text, cursor at 59.
  const Ending seen = showMessage(state, platform, text, textWidth(text) + 2, normalColours(state));
  if (seen == Ending::kExitKey) return seen;
  state.reason.clear();
  // Not kDone: offerSave passes this on, and takeName then keeps the open file.
  return Ending::kFailed;
}

}  // namespace orbloft
