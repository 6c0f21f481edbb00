#include "editor/help_screen.h"

#include <algorithm>
#include <string>

#include "common/enter_or_esc.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "editor/editor_screen.h"
#include "editor/examples.h"
#include "editor/help_file.h"
#include "editor/modes.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNote = "NOTE: eXit HELP to use Function Keys.";
inline constexpr int kNoteColumn = 43;
inline constexpr std::string_view kMenuTitle = "ORB*LOFT Special Editor: HELP (F1)";
inline constexpr BoxArea kMenuBox{6, 15, 23, 63};
inline constexpr int kMenuSeparator = 21;
inline constexpr int kMenuColumn = 18;
inline constexpr std::string_view kEnterSelection = "ENTER SELECTION:";
inline constexpr int kSelectionCursor = 35;

// The help menu's lines and their rows.
struct MenuLine {
  int row;
  std::string_view text;
};
inline constexpr MenuLine kMenuLines[] = {
    {8, "E - ORB*LOFT Editor Features Summary"},
    {9, "F - Editor Function Keys explanation"},
    {11, "1 - Section #1 \"Keyboard Key\" explanation"},
    {12, "2 - Section #2 \"File/*Function\" explanation"},
    {13, "3 - Section #3 \"Text for Menu\" explanation"},
    {14, "4 - Section #4 \"FILE.BAT\" explanation"},
    {15, "S - Example Submenu explanation"},
    {16, "B - Example Batch File explanation"},
    {17, "T - Tailoring ORB*LOFT - Overview"},
    {18, "M - Tailoring the MAIN Menu - an example"},
    {20, "X - eXit ORB*LOFT Special Editor HELP"},
};

// Over each section on row 4, the name the help uses for it.
struct ColumnLabel {
  int column;
  std::string_view text;
};
inline constexpr ColumnLabel kColumnLabels[] = {
    {1, "#1"},
    {5, " SECT #2 "},
    {16, "            SECTION #3             "},
    {53, "        SECTION #4         "},
};

// The topics with examples, whose box stands six rows lower to leave rows 4 to 11 to them.
inline constexpr int kExampleMenuTopic = 6;
inline constexpr int kExampleBatchTopic = 7;
inline constexpr int kExampleRows = 6;
inline constexpr int kMostTopicLines = 16;
inline constexpr int kTopicLeft = 2;
inline constexpr int kTopicRight = 78;
inline constexpr std::string_view kHit = "Hit ";
inline constexpr int kHitColumn = 3;
inline constexpr int kHitCursor = 25;

// Whether a topic shows the example files.
bool hasExamples(int topic) {
  return topic == kExampleMenuTopic || topic == kExampleBatchTopic;
}

// Blanks an area of the screen in the editor colours.
void clearArea(const EditorState& state, Screen& screen, BoxArea area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    writeAt(screen, row, area.left, blanks(area.right - area.left + 1), normalColours(state));
  }
}

// The help menu over the table: the section labels, the box of topics, the note.
void showHelpMenu(const EditorState& state, Screen& screen) {
  for (const auto& label : kColumnLabels) {
    writeAt(screen, 4, label.column, label.text, kCellColours);
  }
  writeAt(screen, 24, kNoteColumn, kNote, normalColours(state));
  writeAt(screen, kPromptRow, 1, blanks(32), normalColours(state));
  screen.color(normalColours(state));
  drawFramedBox(screen, kMenuBox, kMenuTitle, kMenuSeparator);
  for (const auto& line : kMenuLines) {
    writeAt(screen, line.row, kMenuColumn, line.text, normalColours(state));
  }
  writeAt(screen, 22, kMenuColumn, kEnterSelection, normalColours(state));
  writeCursor(state, screen, 22, kSelectionCursor);
}

// Shows topic text `topic` in its box until Enter or Esc, then clears what it drew.
void showTopic(const EditorState& state, Platform& platform, int topic) {
  Screen& screen = platform.screen;
  clearArea(state, screen, kMenuBox);
  static const HelpTopic kNone;
  const HelpTopic& text =
      topic < static_cast<int>(state.help.size()) ? state.help[static_cast<size_t>(topic)] : kNone;
  const int top = hasExamples(topic) ? kMenuBox.top + kExampleRows : kMenuBox.top;
  const int most = kMostTopicLines - (hasExamples(topic) ? kExampleRows : 0);
  const int shown = std::min(static_cast<int>(text.lines.size()), most);
  const BoxArea box{top, kTopicLeft, top + shown + 2, kTopicRight};
  clearArea(state, screen, box);
  screen.color(normalColours(state));
  drawFramedBox(screen, box, text.title);
  const size_t room = static_cast<size_t>(kTopicRight - 4);  // columns 4 to 77
  for (int m = 1; m <= shown; ++m) {
    std::string_view line = text.lines[static_cast<size_t>(m - 1)];
    writeAt(screen, top + 1 + m, 4, fittingWidth(line, static_cast<int>(room)),
            normalColours(state));
  }
  const int hitRow = box.bottom + 1;
  writeAt(screen, hitRow, kHitColumn, std::string(kHit) + enterToContinue(), normalColours(state));
  writeCursor(state, screen, hitRow, kHitCursor);
  if (hasExamples(topic)) showExamples(state, platform, topic == kExampleBatchTopic);

  waitForEnterOrEsc(platform.terminal);

  if (hasExamples(topic)) clearArea(state, screen, {4, 1, 11, Screen::kCols});
  clearArea(state, screen, box);
  writeAt(screen, hitRow, kHitColumn, blanks(30), normalColours(state));
  // A topic as long as its box can be puts its last line on the function-key bar.
  if (hitRow == Screen::kRows) writeFunctionKeyBar(state, screen);
}

// Whether a key at the help menu leaves the help: X, Esc or Enter.
bool leavesHelp(Key key) {
  return key == Key::character('X') || key == Key::character('x') || key == keys::kEsc ||
         key == keys::kEnter;
}

}  // namespace

std::optional<int> helpTopicOf(Key key) {
  static constexpr std::string_view kKeys = "EF1234SBTM";
  if (key.isExtended() || key.code >= 0x80) return std::nullopt;
  char c = static_cast<char>(key.code);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  size_t topic = kKeys.find(c);
  if (topic == std::string_view::npos) return std::nullopt;
  return static_cast<int>(topic);
}

void openHelp(EditorState& state, Platform& platform) {
  if (!state.helpLoaded) loadHelp(state, platform);
  if (state.helpMissing) {
    reenterMode(state, platform);
    return;
  }
  state.awayFromMainScreen = true;
  Screen& screen = platform.screen;
  clearArea(state, screen, {4, 1, 22, Screen::kCols});
  writeReasonRow(state, screen, "");  // the help's own note goes there
  for (;;) {
    showHelpMenu(state, screen);
    auto key = platform.terminal.waitKey(Terminal::kForever);
    while (!key || !(helpTopicOf(*key) || leavesHelp(*key))) {
      key = platform.terminal.waitKey(Terminal::kForever);
    }
    if (leavesHelp(*key)) break;
    showTopic(state, platform, *helpTopicOf(*key));
  }
  returnToMainScreen(state, platform);
}

}  // namespace orbloft
