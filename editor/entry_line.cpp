#include "editor/entry_line.h"

#include "common/menu_file.h"
#include "common/utf8.h"
#include "editor/editor_screen.h"
#include "editor/open_file.h"

namespace orbloft {

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCtrlZ = 26;
constexpr uint8_t kFirstPrintable = 32;
// Why a field of a CP437 file refuses a character.
inline constexpr std::string_view kNotInCp437 = "This file is in CP437, which has no ";

// What the entry of the current mode is for.
EntryKind entryKind(const EditorState& state) {
  if (state.mode != Mode::kText) return EntryKind::kName;
  return state.field.section == kFunctionSection ? EntryKind::kFunction : EntryKind::kText;
}

// Whether the file of the blinking field's half can hold the character as it is written. The
// locale's form of scripts is asked only when the batch file's own form would refuse it.
bool fileHolds(const EditorState& state, const Files& files, char32_t ch) {
  const Half half = halfOf(state.field.section);
  if (formHolds(files.writtenForm(state.file(half).encoding), ch)) return true;
  return half == Half::kBatch && formHolds(files.writtenForm(encodingToWrite(state, half)), ch);
}

}  // namespace

EntryStep applyEntryKey(std::string& entry, Key key, EntryKind kind) {
  if (key == keys::kEnter) return entry.empty() ? EntryStep::kIgnored : EntryStep::kEntered;
  if (key == keys::kBackspace) {
    if (entry.empty()) return EntryStep::kIgnored;
    entry.resize(firstCharacters(entry, characterCount(entry) - 1).size());
    return EntryStep::kChanged;
  }
  if (key.isExtended() || key == keys::kTab || key == keys::kCtrlK || key == keys::kEsc ||
      key == keys::kQuit || key.code == kLineFeed || key.code == kCtrlZ) {
    return EntryStep::kIgnored;
  }
  if (kind == EntryKind::kName && key.code < kFirstPrintable) return EntryStep::kRefused;
  const auto length = static_cast<int>(characterCount(entry));
  if (kind == EntryKind::kFunction && length >= kCommandLength && isPlainCommand(entry)) {
    return EntryStep::kCommandFull;
  }
  if (length >= kLongestEntry) return EntryStep::kIgnored;
  entry += key.text();
  return EntryStep::kChanged;
}

std::optional<Command> takeEntry(EditorState& state, Platform& platform) {
  state.entry.clear();
  state.message.reset();
  for (;;) {
    const Key key = waitOnMainScreen(state, platform);
    state.refusal.clear();  // stands until the next key
    if (auto command = commandOf(key, state.mode, state.helpMissing)) return command;
    // A character that the field's file cannot hold is refused, saying why.
    if (state.mode == Mode::kText && !key.isExtended() && key.code >= kFirstPrintable &&
        !fileHolds(state, platform.files, key.code)) {
      platform.speaker.beep();
      state.refusal = std::string(kNotInCp437) + key.text();
      continue;
    }
    switch (applyEntryKey(state.entry, key, entryKind(state))) {
      case EntryStep::kEntered:
        return std::nullopt;
      case EntryStep::kRefused:
        platform.speaker.beep();
        break;
      case EntryStep::kCommandFull:
        platform.speaker.beep();
        state.refusal = kCommandFullReason;
        break;
      case EntryStep::kChanged:
      case EntryStep::kIgnored:
        break;
    }
  }
}

}  // namespace orbloft
