// The state of one run of the editor: the two open files, each with its half of the edit
// table, the blinking field, the prompt line's entry, and what else the main screen shows.
// The main screen is painted from it (editor_screen.h).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colours.h"
#include "common/files.h"
#include "common/text_encoding.h"
#include "editor/edit_table.h"

namespace orbloft {

inline constexpr std::string_view kMainMenuName = "MAIN  ";
inline constexpr int kBatchNameLength = 8;

// What an entry on the prompt line does: open a menu, open a batch file, or go into the
// blinking field of the table.
enum class Mode { kMenuName, kBatchName, kText };

// A file open in one half of the table: the menu (sections 1 to 3) or the batch file
// (section 4). Both are opened, offered for saving and saved by the same steps
// (open_file.h).
struct OpenFile {
  OpenFile(Half half, std::string_view initialName) : name(initialName), rows(half) {}
  Half half() const { return rows.half(); }

  // The menu name (6 characters) or the batch name (8), blank-filled.
  std::string name;
  // The file the name stands for ("K_MAIN  .DAT", "SS      .BAT"), formed when the name is
  // opened and written by a save; empty until then.
  std::string fileName;
  // The form of its text as read (or, for a new file, to be written).
  Encoding encoding;
  // Changed since it was opened or saved: the save question comes before another file of
  // its half is opened, and at the end. Set by every change of its rows (and, for the MAIN
  // menu, of the settings line); cleared when a file is opened from disk or saved, and set
  // or cleared by the answer to the question that begins a new file.
  bool changed = false;
  // The file is there but not read whole (too large, or a Ctrl-Z came before more data):
  // it is never replaced.
  bool kept = false;
  // Kept for a Ctrl-Z before more data, not for its size.
  bool endsEarly = false;
  // A name has been opened in this half before in this run: the first batch name begins a
  // new file without a question.
  bool tried = false;
  // The file as it stood when it was opened (nothing: it was not there), so that a save
  // notices another program's change made since.
  std::optional<FileIdentity> identity;
  // Its rows of the edit table, and its lines after them.
  FileRows rows;
};

// What section 4 shows on screen rows 14 to 22: the batch file's rows, or over them the
// summary of the functions, or, from the first menu load until the summary is first shown,
// the batch rows with "FUNCTION KEYS DEFINED BELOW" on row 22.
enum class SidePanel { kBatchRows, kKeysDefinedBelow, kFunctionSummary };

// Where the blinking field is in text mode: a table row 0 ... 18 and a section 1 ... 4.
struct FieldPlace {
  int row = 0;
  int section = kKeySection;
  friend bool operator==(FieldPlace, FieldPlace) = default;
};

// Row 23 while a question or a message waits for its key: the text in its colours over the
// row blanked in the normal colours, the blinking "_" at cursorColumn and, once a question
// that echoes is answered, the key in its place.
struct PromptMessage {
  std::string text;
  ColourPair colours;
  int cursorColumn;
  std::optional<char> answer;
};

// The help document as it was read: topic texts of a title and the lines shown under it.
struct HelpTopic {
  std::string title;               // the title line from its 5th character
  std::vector<std::string> lines;  // the text lines from their 4th character
};

// What the editor takes from the system it runs on, beyond the platform's services.
struct EditorSurroundings {
  // The installed data directory, where the editor's own documents are when the current
  // directory lacks them; nothing when there is none.
  std::optional<std::filesystem::path> installedFiles;
  // The form in which the system's shell reads scripts: that of the locale's character set.
  // Asked when a batch file is saved: looking the locale up reads its files, and most runs
  // of the editor save no batch file.
  std::function<Encoding::Form()> scriptForm = [] { return Encoding::kCp437; };
};

struct EditorState {
  EditorSurroundings surroundings;

  OpenFile menu{Half::kMenu, kMainMenuName};
  OpenFile batch{Half::kBatch, std::string(kBatchNameLength, ' ')};
  std::string settings;  // the first line of K_MAIN.DAT, written back by a save

  // The editor colours the main screen is painted in: those of the settings line as it
  // was when the MAIN menu was first opened, and again whenever the colour or the
  // location screen gives the main screen back; until then the loading screen's.
  ColourPair colours = kPlainColours;
  // The MAIN menu has been opened (or begun) once: the main screen stands. Before, the
  // screen shows the loading line.
  bool started = false;

  Mode mode = Mode::kMenuName;
  FieldPlace field;   // the blinking field; kept through every mode and file
  std::string entry;  // the text typed on the prompt line so far
  // A question or message on row 23 in place of the entry prompt, until the next entry.
  std::optional<PromptMessage> message;
  // Row 24: why something was not done, or what the editor keeps of a file it opened.
  std::string reason;
  // Row 24 in place of `reason` until the next key: why the last key was refused.
  std::string refusal;
  SidePanel panel = SidePanel::kBatchRows;
  // F10 or Ctrl-\ is asking its save questions: Ctrl-\ pressed again is dropped, so that a
  // key pressed twice never answers for the user.
  bool ending = false;

  std::vector<HelpTopic> help;
  bool helpLoaded = false;
  bool helpMissing = false;

  OpenFile& file(Half half) { return half == Half::kMenu ? menu : batch; }
  const OpenFile& file(Half half) const { return half == Half::kMenu ? menu : batch; }
  // A field of the table, from the file of its half.
  const std::string& cell(int row, int section) const {
    return file(halfOf(section)).rows.cell(row, section);
  }
  bool isMainMenu() const { return menu.name == kMainMenuName; }
};

}  // namespace orbloft
