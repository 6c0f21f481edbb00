// The state of one run of the editor: the edit table, the open menu and batch file, the
// blinking field, the prompt line's entry, the changed flags and the marks of the screen.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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

  EditTable table;
  std::string menuName{kMainMenuName};
  std::string settings;  // the first line of K_MAIN.DAT, written back by a save
  std::string batchName = std::string(kBatchNameLength, ' ');
  std::string batchFile;  // empty until the first batch name of the run is entered
  // The forms of the open menu and batch file as read (or, for a new file, to be written).
  Encoding menuEncoding;
  Encoding batchEncoding;

  // The editor colours, taken from the settings line when the frame is drawn; until then
  // the colours of the loading screen.
  ColourPair colours = kPlainColours;

  Mode mode = Mode::kMenuName;
  int fieldRow = 0;                // the blinking field in text mode: row 0 ... 18
  int fieldSection = kKeySection;  // and section 1 ... 4
  std::string entry;               // the text typed on the prompt line so far

  bool menuChanged = false;
  bool batchChanged = false;
  bool frameDrawn = false;     // cleared by the settings screens to have the screen repainted
  bool firstLoadDone = false;  // the first menu load, or a showing of the function summary
  // The help or a settings screen stands where the main screen was, until it gives it back.
  bool awayFromMainScreen = false;
  bool batchTried = false;  // a batch name has been entered before in this run
  // The batch file is there but too large to be read whole: it is never replaced.
  bool batchFileKept = false;
  // The same for the menu file, which is shown as far as it was read.
  bool menuFileKept = false;
  // The menu file and the batch file as they stood when they were opened (nothing: they
  // were not there), so that a save notices another program's change made since.
  std::optional<FileIdentity> menuIdentity;
  std::optional<FileIdentity> batchIdentity;

  std::vector<HelpTopic> help;
  bool helpLoaded = false;
  bool helpMissing = false;

  bool isMainMenu() const { return menuName == kMainMenuName; }
};

}  // namespace orbloft
