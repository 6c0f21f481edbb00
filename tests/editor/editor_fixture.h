// What the editor's scenario tests share: menu and batch files written as the editor
// writes them, runs of the editor until it ends or the script of keys is spent, and the
// screen's fields and colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/colours.h"
#include "common/menu_file.h"
#include "editor/editor.h"
#include "tests/harness/file_lines.h"
#include "tests/harness/test_rig.h"

namespace orbloft::test {

// A row blanked in the table, as a save writes it.
inline const std::string kBlankLine = "." + std::string(49, ' ');
// An overflow row that never held anything.
inline const std::string kEmptyLine = "    ";

// The 25 entry lines a save writes for a table whose first rows hold `shown` and whose
// other rows up to 18 are blank; rows 19 to 24 never held anything.
inline std::vector<std::string> savedEntries(std::vector<std::string> shown) {
  while (shown.size() < 19) shown.push_back(kBlankLine);
  while (shown.size() < 25) shown.push_back(kEmptyLine);
  return shown;
}

// The bytes of a saved MAIN menu: the settings line and the 25 entry lines of savedEntries.
inline std::string savedMain(const std::vector<std::string>& shown,
                             std::string settings = std::string(kNewMainSettingsLine)) {
  std::vector<std::string> lines{settings};
  for (const auto& line : savedEntries(shown)) lines.push_back(line);
  return crlf(lines);
}

// K_MAIN.DAT: the settings line (a new file's unless given), then the entry lines.
inline void writeMain(const TestRig& rig, const std::vector<std::string>& entries,
                      std::string settings = std::string(kNewMainSettingsLine)) {
  std::vector<std::string> lines{settings};
  lines.insert(lines.end(), entries.begin(), entries.end());
  rig.writeLines("K_MAIN.DAT", lines);
}

// A help document of eleven topic texts, each a title and one line, so that the editor
// finds its help.
inline void writeHelp(const TestRig& rig) {
  std::vector<std::string> lines;
  for (int t = 0; t <= 10; ++t) {
    lines.push_back("    Topic " + std::to_string(t));
    lines.push_back("-");
    lines.push_back("   Text of topic " + std::to_string(t));
    lines.push_back("");
  }
  rig.writeLines("K_EHELP.DOC", lines);
}

// Runs the editor until it ends or the script is spent: its exit status, or -1 when the
// script ran out first.
inline int runEditorOn(TestRig& rig) {
  try {
    return runEditor(rig.platform);
  } catch (const ScriptSpent&) {
    return -1;
  }
}

// The colours of a cell.
inline ColourPair colourAt(const TestRig& rig, int row, int col) {
  const Cell& cell = rig.screen.cell(row, col);
  return {cell.fg, cell.bg};
}

// Whether `length` cells from (row, col) all have these colours.
inline bool coloured(const TestRig& rig, int row, int col, int length, ColourPair colours) {
  for (int c = col; c < col + length; ++c) {
    if (colourAt(rig, row, c) != colours) return false;
  }
  return true;
}

inline constexpr ColourPair kCell{kBlack, kWhite};
inline constexpr ColourPair kBlinkingCell{16, kWhite};
inline constexpr ColourPair kGreenOnBlue{kGreen, kBlue};
inline const std::string kMenuSaveQuestion =
    "Do you want to save changes made to the above menu (Y/N)?";
inline const std::string kBatchSaveQuestion =
    "Do you want to save changes made to the above .BAT file (Y/N)?";
inline const std::string kEntryPrompt = "NEW ENTRY FOR BLINKING FIELD: _";

}  // namespace orbloft::test
