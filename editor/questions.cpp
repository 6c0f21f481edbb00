#include "editor/questions.h"

#include <string>

#include "common/enter_or_esc.h"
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

bool askYesNo(const EditorState& state, Platform& platform, std::string_view question,
              int cursorColumn, bool echo) {
  Screen& screen = platform.screen;
  writePromptRow(state, screen, question, normalColours(state));
  platform.speaker.beep();
  for (;;) {
    writeCursor(state, screen, kPromptRow, cursorColumn);
    auto key = platform.terminal.waitKey(Terminal::kForever);
    if (!key) continue;
    if (echo) {
      const std::string shown = key->isExtended() ? " " : key->text();
      writeAt(screen, kPromptRow, cursorColumn, shown, normalColours(state));
    }
    if (isYes(*key)) return true;
    if (isNo(*key)) return false;
  }
}

bool askToSave(const EditorState& state, Platform& platform, std::string_view fileName,
               const std::optional<FileIdentity>& opened, const SaveQuestion& asIs,
               const SaveQuestion& over) {
  for (;;) {
    const std::optional<FileIdentity> asked = platform.files.identity(fileName);
    const bool changed = asked != opened;
    if (changed) {
      writeReasonRow(state, platform.screen,
                     fileNameShown(platform.files, fileName) + std::string(kChangedElsewhere));
    }
    const SaveQuestion& question = changed ? over : asIs;
    const bool yes = askYesNo(state, platform, question.text, question.cursorColumn, true);
    if (changed) writeReasonRow(state, platform.screen, "");
    if (!yes) return false;
    if (platform.files.identity(fileName) == asked) return true;
  }
}

void showMessage(const EditorState& state, Platform& platform, std::string_view text,
                 int cursorColumn, ColourPair colours) {
  writePromptRow(state, platform.screen, text, colours);
  writeAt(platform.screen, kPromptRow, cursorColumn, "_", {blinkingBright(colours.fg), colours.bg});
  waitForEnterOrEsc(platform.terminal);
}

void reportSaveFailure(const EditorState& state, Platform& platform, std::string_view fileName,
                       std::string_view reason) {
  std::string name = fileNameShown(platform.files, fileName);
  std::string text = std::string(kNotSaved) + name + std::string(kHitEnter) + enterToContinue();
  writeReasonRow(state, platform.screen, reason);
  showMessage(state, platform, text, textWidth(text) + 2, normalColours(state));
  writeReasonRow(state, platform.screen, "");
}

}  // namespace orbloft
