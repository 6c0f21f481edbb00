#include "editor/editor_screen.h"

#include <algorithm>
#include <string>

#include "common/glyphs.h"
#include "common/menu_file.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kHeaderRow1 = "K   FILE NAME  ";
inline constexpr std::string_view kHeaderRow2 = "E   OR *FUNCT  TEXT FOR MENU: ";
inline constexpr std::string_view kBatchNameLabel = "\"FILE.BAT\" NAME: ";
inline constexpr std::string_view kHeaderRow3 =
    "Y=  =========  ===================================  ===========================";
inline constexpr std::string_view kEntryPrompt = "NEW ENTRY FOR BLINKING FIELD: ";

// The labels of the function-key bar and their columns; F5 has none.
struct KeyLabel {
  std::string_view text;
  int column;
};
inline constexpr KeyLabel kKeyLabels[] = {
    {"F1-HELP", 1},  {"F2-MENU", 9}, {"F3-LOCTN", 17}, {"F4-COLOR", 26}, {"F6-FILE", 42},
    {"F7-TEXT", 50}, {"F8-ADD", 58}, {"F9-DEL", 65},   {"F10-EXIT", 72},
};

inline constexpr std::string_view kFunctionSummary[] = {
    "ARROWS LOCATE BLINKING TEXT", "                           ", "SECTION #2 \"*\"FUNCTIONS:   ",
    " &(MENU) - DISPLAY A MENU  ", " %(FILE) - RUN OUTSIDE MENU", " @APT - APPOINT. REMINDER  ",
    " @MEM - DISABLE FUNCT KEYS ", " @DOS - DOS:RETAIN ORB*LOFT", " @QUIT - QUIT ORB*LOFT     ",
};
inline constexpr int kSummaryRow = 14;

inline constexpr int kHelpNoteColumn = 43;  // row 24 from here belongs to the help

// Whether the text holds nothing but blanks (or nothing).
bool allBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A name for row 2: as it is, or fillers when it is blank and blinking.
std::string nameShown(std::string_view name, bool blinkingName) {
  if (blinkingName && allBlank(name)) {
    return glyphText(kFieldFiller, static_cast<int>(characterCount(name)));
  }
  return std::string(name);
}

}  // namespace

ColourPair normalColours(const EditorState& state) {
  return state.colours;
}
ColourPair brightColours(const EditorState& state) {
  return {bright(state.colours.fg), state.colours.bg};
}
ColourPair cursorColours(const EditorState& state) {
  return {blinkingBright(state.colours.fg), state.colours.bg};
}

void writeAt(Screen& screen, int row, int col, std::string_view text, ColourPair colours) {
  screen.color(colours);
  screen.printAt(row, col, text);
}

void writeCursor(const EditorState& state, Screen& screen, int row, int col) {
  writeAt(screen, row, col, "_", cursorColours(state));
}

void writePromptRow(const EditorState& state, Screen& screen, std::string_view text,
                    ColourPair colours) {
  writeAt(screen, kPromptRow, 1, blanks(Screen::kCols), normalColours(state));
  writeAt(screen, kPromptRow, 1, text, colours);
}

void writeReasonRow(const EditorState& state, Screen& screen, std::string_view text) {
  // Row 24 is written up to column 79: its last cell written would scroll the screen.
  constexpr int kReasonWidth = Screen::kCols - 1;
  writeAt(screen, kReasonRow, 1, blanks(kReasonWidth), normalColours(state));
  writeAt(screen, kReasonRow, 1, fittingWidth(text, kReasonWidth), normalColours(state));
}

void drawCell(const EditorState& state, Screen& screen, int row, int section, ColourPair colours) {
  int width = sectionWidth(section);
  writeAt(screen, screenRowOf(row), sectionColumn(section),
          toWidth(state.table.cell(row, section), width), colours);
}

void drawRows(const EditorState& state, Screen& screen, Half half, int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (int section = kKeySection; section <= kBatchSection; ++section) {
      if (halfOf(section) == half) drawCell(state, screen, row, section, kCellColours);
    }
  }
}

void showBlinkingField(const EditorState& state, Screen& screen) {
  int width = sectionWidth(state.fieldSection);
  std::string text = toWidth(state.table.cell(state.fieldRow, state.fieldSection), width);
  if (allBlank(text)) text = glyphText(kFieldFiller, width);
  writeAt(screen, screenRowOf(state.fieldRow), sectionColumn(state.fieldSection), text,
          kBlinkingCellColours);
}

void showFieldPlainly(const EditorState& state, Screen& screen) {
  drawCell(state, screen, state.fieldRow, state.fieldSection, kCellColours);
  writeAt(screen, kPromptRow, kEntryColumn + 1, blanks(Screen::kCols), normalColours(state));
  writeCursor(state, screen, kPromptRow, kEntryColumn);
}

void writeEntryPrompt(const EditorState& state, Screen& screen) {
  writePromptRow(state, screen, kEntryPrompt, normalColours(state));
  writeCursor(state, screen, kPromptRow, kEntryColumn);
}

void writeMenuName(const EditorState& state, Screen& screen, bool blinkingName) {
  writeAt(screen, 2, kMenuNameColumn, nameShown(state.menuName, blinkingName),
          blinkingName ? kBlinkingCellColours : kCellColours);
}

void writeBatchName(const EditorState& state, Screen& screen, bool blinkingName) {
  writeAt(screen, 2, kBatchNameColumn, nameShown(state.batchName, blinkingName),
          blinkingName ? kBlinkingCellColours : kCellColours);
}

void showFunctionSummary(EditorState& state, Screen& screen) {
  int row = kSummaryRow;
  for (auto line : kFunctionSummary) {
    writeAt(screen, row++, sectionColumn(kBatchSection), line, normalColours(state));
  }
  state.firstLoadDone = true;
}

void writeFunctionKeyBar(const EditorState& state, Screen& screen) {
  std::string bar = blanks(Screen::kCols);
  for (const auto& label : kKeyLabels) {
    bar.replace(static_cast<size_t>(label.column - 1), label.text.size(), label.text);
  }
  writeAt(screen, Screen::kRows, 1, bar, normalColours(state));
  for (const auto& label : kKeyLabels) {
    // "F1" ... "F9" and "F10": the label up to its dash.
    writeAt(screen, Screen::kRows, label.column, label.text.substr(0, label.text.find('-')),
            brightColours(state));
  }
}

void drawFrame(EditorState& state, Screen& screen) {
  if (!state.frameDrawn) {
    state.colours = {settingValue(state.settings, Setting::kEditorForeground),
                     settingValue(state.settings, Setting::kEditorBackground)};
    screen.clearIn(normalColours(state));
    state.frameDrawn = true;
    writeFunctionKeyBar(state, screen);
  }
  writeAt(screen, 1, 1, kHeaderRow1, brightColours(state));
  writeAt(screen, 2, 1, kHeaderRow2, brightColours(state));
  writeMenuName(state, screen, true);
  writeAt(screen, 2, sectionColumn(kBatchSection), kBatchNameLabel, brightColours(state));
  writeBatchName(state, screen, false);
  writeAt(screen, 3, 1, kHeaderRow3, brightColours(state));
}

void redrawTable(const EditorState& state, Screen& screen) {
  for (int row = 0; row < kShownRows; ++row) {
    for (int section = kKeySection; section <= kBatchSection; ++section) {
      if (section < kBatchSection) {
        writeAt(screen, screenRowOf(row), sectionColumn(section) + sectionWidth(section), "  ",
                normalColours(state));
      }
      drawCell(state, screen, row, section, kCellColours);
    }
  }
  writeAt(screen, 24, kHelpNoteColumn, blanks(Screen::kCols - kHelpNoteColumn),
          normalColours(state));
}

}  // namespace orbloft
