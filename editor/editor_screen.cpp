#include "editor/editor_screen.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/blinking_cursor.h"
#include "common/click_labels.h"
#include "common/glyphs.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kLoadingMessage = "Loading ORB*LOFT Editor v2.3...";
inline constexpr std::string_view kHeaderRow1 = "K   FILE NAME  ";
// These 30 characters end just before column 31, where the menu name is written over the row
// afterwards; a longer label would lose its end to the name.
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
// The summary covers table rows 10 to 18 of section 4.
inline constexpr int kFirstRowUnderSummary =
    kShownRows - static_cast<int>(std::size(kFunctionSummary));
inline constexpr std::string_view kFunctionKeysBelow = "FUNCTION KEYS DEFINED BELOW";

// Whether the text holds nothing but blanks (or nothing).
bool allBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A name on row 2: the name of the mode's file blinks, as fillers when it is blank.
void paintName(Screen& screen, int col, std::string_view name, bool blinkingName) {
  if (!blinkingName) {
    screen.printAt(2, col, name, kCellColours);
  } else if (allBlank(name)) {
    screen.printAt(2, col, glyphText(kFieldFiller, static_cast<int>(characterCount(name))),
                   kBlinkingCellColours);
  } else {
    screen.printAt(2, col, name, kBlinkingCellColours);
  }
}

// Rows 1 to 3: the headings of the sections and the names of the open menu and batch file.
void paintHeader(const EditorState& state, Screen& screen) {
  screen.printAt(1, 1, kHeaderRow1, brightColours(state));
  screen.printAt(2, 1, kHeaderRow2, brightColours(state));
  paintName(screen, kMenuNameColumn, state.menu.name, state.mode == Mode::kMenuName);
  screen.printAt(2, sectionColumn(kBatchSection), kBatchNameLabel, brightColours(state));
  paintName(screen, kBatchNameColumn, state.batch.name, state.mode == Mode::kBatchName);
  screen.printAt(3, 1, kHeaderRow3, brightColours(state));
}

// The arrow keys that move the blinking field from one place to another, the rows first:
// a click on a cell moves it there by the arrows' own rules.
std::vector<Key> arrowsTo(FieldPlace from, FieldPlace to) {
  std::vector<Key> arrows;
  for (int row = from.row; row != to.row; row += to.row > from.row ? 1 : -1) {
    arrows.push_back(to.row > from.row ? keys::kDown : keys::kUp);
  }
  for (int section = from.section; section != to.section;
       section += to.section > from.section ? 1 : -1) {
    arrows.push_back(to.section > from.section ? keys::kRight : keys::kLeft);
  }
  return arrows;
}

// In text mode each field in sight answers a click with the arrows that lead to it (not
// those that the side panel covers), and the wheel moves the blinking field a row.
void makeTableClickable(const EditorState& state, Screen& screen) {
  const int firstCovered = state.panel == SidePanel::kFunctionSummary    ? kFirstRowUnderSummary
                           : state.panel == SidePanel::kKeysDefinedBelow ? kLastShownRow
                                                                         : kShownRows;
  const FieldPlace field = state.field;
  for (int row = 0; row < kShownRows; ++row) {
    for (int section = kKeySection; section <= kBatchSection; ++section) {
      if (section == kBatchSection && row >= firstCovered) continue;
      screen.clickable(screenRowOf(row), sectionColumn(section), sectionWidth(section),
                       arrowsTo(field, {row, section}));
    }
  }
  screen.scrollsWith({keys::kUp, keys::kDown, 1});
}

// Rows 4 to 22: the table's fields in cell colours, section 4 under the side panel; in
// text mode the blinking field, as fillers when it holds only blanks.
void paintTable(const EditorState& state, Screen& screen) {
  for (int row = 0; row < kShownRows; ++row) {
    for (int section = kKeySection; section <= kBatchSection; ++section) {
      screen.printAt(screenRowOf(row), sectionColumn(section),
                     toWidth(state.cell(row, section), sectionWidth(section)), kCellColours);
    }
  }
  const int summaryColumn = sectionColumn(kBatchSection);
  if (state.panel == SidePanel::kFunctionSummary) {
    int row = screenRowOf(kFirstRowUnderSummary);
    for (auto line : kFunctionSummary)
      screen.printAt(row++, summaryColumn, line, normalColours(state));
  } else if (state.panel == SidePanel::kKeysDefinedBelow) {
    screen.printAt(screenRowOf(kLastShownRow), summaryColumn, kFunctionKeysBelow,
                   brightColours(state));
  }
  if (state.mode != Mode::kText) return;
  makeTableClickable(state, screen);
  const FieldPlace field = state.field;
  const int width = sectionWidth(field.section);
  std::string text = toWidth(state.cell(field.row, field.section), width);
  if (allBlank(text)) text = glyphText(kFieldFiller, width);
  screen.printAt(screenRowOf(field.row), sectionColumn(field.section), text, kBlinkingCellColours);
}

// Row 23: a question or message, or the entry prompt with what was typed and the "_" (not
// while the editor is loading).
void paintPromptRow(const EditorState& state, Screen& screen) {
  if (!state.message && !state.started) return;
  screen.printAt(kPromptRow, 1, blanks(Screen::kCols), normalColours(state));
  if (const auto& message = state.message) {
    screen.printAt(kPromptRow, 1, message->text, message->colours);
    if (message->answer) {
      screen.printAt(kPromptRow, message->cursorColumn, std::string(1, *message->answer),
                     normalColours(state));
    } else {
      drawBlinkingCursor(screen, kPromptRow, message->cursorColumn, message->colours);
      clickableAnswers(screen, kPromptRow);
    }
    return;
  }
  screen.printAt(kPromptRow, 1, kEntryPrompt, normalColours(state));
  screen.printAt(kPromptRow, kEntryColumn, state.entry, normalColours(state));
  drawBlinkingCursor(screen, kPromptRow, kEntryColumn + textWidth(state.entry),
                     normalColours(state));
}

// Row 24 up to column 79: why the last key was refused, or the reason of the state.
void paintReasonRow(const EditorState& state, Screen& screen) {
  // Row 24 is written up to column 79, as on a screen where its last cell would scroll.
  constexpr size_t kReasonWidth = Screen::kCols - 1;
  std::string_view text =
      state.refusal.empty() ? std::string_view(state.reason) : std::string_view(state.refusal);
  screen.printAt(kReasonRow, 1, fittingWidth(text, kReasonWidth), normalColours(state));
}

// Row 25: the function-key bar, the heads of the labels ("F1" ... "F10") bright.
void paintFunctionKeyBar(const EditorState& state, Screen& screen) {
  for (const auto& label : kKeyLabels) {
    screen.printAt(Screen::kRows, label.column, label.text, normalColours(state));
    screen.printAt(Screen::kRows, label.column, label.text.substr(0, label.text.find('-')),
                   brightColours(state));
  }
  clickableKeyNames(screen, Screen::kRows);
}

}  // namespace

ColourPair normalColours(const EditorState& state) {
  return state.colours;
}
ColourPair brightColours(const EditorState& state) {
  return {bright(state.colours.fg), state.colours.bg};
}

void paintMainScreen(const EditorState& state, Screen& screen) {
  screen.clearIn(normalColours(state));
  if (!state.started) {
    screen.printAt(1, 1, kLoadingMessage, normalColours(state));
  } else {
    paintHeader(state, screen);
    paintTable(state, screen);
    paintFunctionKeyBar(state, screen);
  }
  paintPromptRow(state, screen);
  paintReasonRow(state, screen);
}

Key nextKey(const EditorState& state, Terminal& terminal) {
  for (;;) {
    auto key = terminal.waitKey(Terminal::kForever);
    if (key && !(state.ending && *key == keys::kQuit)) return *key;
  }
}

Key waitOnMainScreen(const EditorState& state, Platform& platform) {
  paintMainScreen(state, platform.screen);
  return nextKey(state, platform.terminal);
}

}  // namespace orbloft
