// The questions and messages of the editor on its prompt row: the Y/N questions, the
// messages that wait for Enter, and the report of a file that could not be saved. Each
// stands on the main screen until its key, and says how it ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/colours.h"
#include "common/platform.h"
#include "editor/editor_state.h"
#include "editor/ending.h"

namespace orbloft {

// The end of every message that waits for Enter: "... hit " (or "Hit "), the Enter symbol,
// then this.
inline constexpr std::string_view kToContinue = " to continue...";
// The Enter symbol and kToContinue.
std::string enterToContinue();

// Asks on row 23: one beep, the question in the normal colours, then the "_" at
// `cursorColumn` until Y, y, N or n is pressed (every other key, function keys included, is
// ignored). With echo, the key pressed is written where the "_" stood. kYes, kNo, or
// kExitKey for Ctrl-\.
Ending askYesNo(EditorState& state, Platform& platform, std::string_view question, int cursorColumn,
                bool echo);

// A save question and where its "_" stands.
struct SaveQuestion {
  std::string_view text;
  int cursorColumn;
};

// Asks whether to save the changes made to the file `fileName`, which was `opened` as it
// stood when the editor read it (nothing: it was not there). While the file is as it was,
// `asIs` is asked; once another program has changed it, the reason row says so and `over`
// is asked, where N keeps the other program's version. A file changed while the question
// stands has it asked again. kYes, kNo or kExitKey.
Ending askToSave(EditorState& state, Platform& platform, std::string_view fileName,
                 const std::optional<FileIdentity>& opened, const SaveQuestion& asIs,
                 const SaveQuestion& over);

// A message on row 23 in the colours, the "_" at `cursorColumn`, until Enter or Esc
// (kDone) or Ctrl-\ (kExitKey).
Ending showMessage(EditorState& state, Platform& platform, std::string_view text, int cursorColumn,
                   ColourPair colours);

// Says that a file was not saved and why, on rows 23 and 24, until Enter or Esc (kFailed)
// or Ctrl-\ (kExitKey); row 24 is blank again afterwards.
Ending reportSaveFailure(EditorState& state, Platform& platform, std::string_view fileName,
                         std::string_view reason);

}  // namespace orbloft
