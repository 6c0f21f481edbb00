#include "editor/help_screen.h"

#include <algorithm>
#include <string>

#include "common/blinking_cursor.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "editor/editor_screen.h"
#include "editor/ending.h"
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

// The help as it stands: its menu, or a topic text over it, with the examples read for it.
struct HelpView {
  std::optional<int> topic;
  Examples examples;
  // The example names shown by a topic stay on row 2 until the help is left.
  bool exampleMenuNamed = false;
  bool exampleBatchNamed = false;
};

// Blanks an area of the screen in the editor colours.
void clearArea(const EditorState& state, Screen& screen, BoxArea area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    screen.printAt(row, area.left, blanks(area.right - area.left + 1), normalColours(state));
  }
}

// The help menu over the table: the section labels, the box of topics, the note.
void paintHelpMenu(const EditorState& state, Screen& screen) {
  for (const auto& label : kColumnLabels) {
    screen.printAt(4, label.column, label.text, kCellColours);
  }
  screen.printAt(24, kNoteColumn, kNote, normalColours(state));
  screen.printAt(kPromptRow, 1, blanks(32), normalColours(state));
  screen.color(normalColours(state));
  drawFramedBox(screen, kMenuBox, kMenuTitle, kMenuSeparator);
  for (const auto& line : kMenuLines) {
    screen.printAt(line.row, kMenuColumn, line.text, normalColours(state));
  }
  screen.printAt(22, kMenuColumn, kEnterSelection, normalColours(state));
  drawBlinkingCursor(screen, 22, kSelectionCursor, normalColours(state));
}

// Topic text `topic` in its box over the help menu's place, the line that asks for Enter
// under it, and for the example topics the examples above it.
void paintTopic(const EditorState& state, const HelpView& view, Screen& screen) {
  const int topic = *view.topic;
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
    screen.printAt(top + 1 + m, 4, fittingWidth(line, static_cast<int>(room)),
                   normalColours(state));
  }
  // A topic as long as its box can be puts this line on the function-key bar.
  const int hitRow = box.bottom + 1;
  screen.printAt(hitRow, kHitColumn, std::string(kHit) + enterToContinue(), normalColours(state));
  drawBlinkingCursor(screen, hitRow, kHitCursor, normalColours(state));
  if (hasExamples(topic)) paintExamples(view.examples, screen);
}

// The help over the main screen as the help found it: rows 4 to 22 cleared, the help menu,
// and the topic shown, if one is.
void paintHelp(const EditorState& state, const HelpView& view, Screen& screen) {
  paintMainScreen(state, screen);
  clearArea(state, screen, {4, 1, 22, Screen::kCols});
  paintExampleNames(screen, view.exampleMenuNamed, view.exampleBatchNamed);
  paintHelpMenu(state, screen);
  if (view.topic) paintTopic(state, view, screen);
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

Ending openHelp(EditorState& state, Platform& platform) {
  if (!state.helpLoaded && loadHelp(state, platform) == Ending::kExitKey) return Ending::kExitKey;
  if (state.helpMissing) return Ending::kDone;
  state.reason.clear();  // the help's own note goes on row 24
  HelpView view;
  Ending ended = Ending::kDone;
  for (;;) {
    paintHelp(state, view, platform.screen);
    const Key key = nextKey(state, platform.terminal);
    if (key == keys::kQuit) {
      ended = Ending::kExitKey;
      break;
    }
    if (view.topic) {
      if (key == keys::kEnter || key == keys::kEsc) view.topic.reset();
      continue;
    }
    if (leavesHelp(key)) break;
    if (auto topic = helpTopicOf(key)) {
      view.topic = *topic;
      view.examples = hasExamples(*topic)
                          ? readExamples(state, platform.files, *topic == kExampleBatchTopic)
                          : Examples{};
      view.exampleMenuNamed |= view.examples.menu.has_value();
      view.exampleBatchNamed |= view.examples.batch.has_value();
    }
  }
  returnToMainScreen(state);
  return ended;
}

}  // namespace orbloft
