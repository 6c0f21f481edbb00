#include "editor/colour_screen.h"

#include <array>
#include <string>

#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/menu_file.h"
#include "editor/editor_screen.h"
#include "editor/modes.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kWhatChanges = "colors";
inline constexpr int kNotMainCursor = 68;
inline constexpr std::string_view kTitle = " ORB*LOFT Color Selection Function ";
inline constexpr std::string_view kKeysHelp =
    "Arrow keys select Active Frame; Alt-F(oregnd), Alt-B(ckgnd) adjust colors.";
inline constexpr std::string_view kEscHelp = "Esc = exit and retain previous colors;  ";
inline constexpr std::string_view kEnterHelp = " = save this color selection.";
inline constexpr std::string_view kActiveFrame = " \x18\x18 ACTIVE FRAME \x18\x18 ";

// The colours of the parts that do not follow a chosen pair: the active-frame label and the text
// fields of the EDITOR sample.
inline constexpr ColourPair kReverse{kBlack, kWhite};

// Pairs whose text is hard to read, which Alt-F and Alt-B pass over.
struct Pair {
  int fg;
  int bg;
};
// The order within a pair counts: 0 on 7 is listed, 7 on 0 is not.
inline constexpr Pair kUnreadable[] = {{3, 2}, {6, 2}, {2, 3}, {6, 3}, {7, 3}, {2, 6},
                                       {3, 6}, {7, 6}, {2, 7}, {3, 7}, {6, 7}, {0, 7}};

// The three frames: the settings they show and where their samples stand.
struct Frame {
  Setting foreground;
  Setting background;
  std::string_view title;
  int left;          // the sample's left column; its label column is one to the right
  int numberColumn;  // where its numbers stand on row 7
};
// A sample is 22 columns wide and the next starts 25 further on, which leaves three columns
// between them. The first spans columns 5 to 26, and its numbers, six characters for one-digit
// colours, take columns 20 to 25, just inside the right border.
inline constexpr Frame kFrames[] = {
    {Setting::kMenuForeground, Setting::kMenuBackground, "MENU", 5, 20},
    {Setting::kAppointmentForeground, Setting::kAppointmentBackground, "APPOINTMENT", 30, 45},
    {Setting::kEditorForeground, Setting::kEditorBackground, "EDITOR", 55, 70},
};
using Pairs = std::array<ColourPair, 3>;

inline constexpr int kSampleTop = 6;
inline constexpr int kSampleBottom = 15;
inline constexpr int kSampleWidth = 22;
inline constexpr int kLabelRow = 17;

// The next of the eight colours: 7, and a hand-edited value above it, go round to 0.
int nextColour(int colour) {
  return colour >= 7 ? 0 : colour + 1;
}

// Whether the keys may produce the pair.
bool readable(ColourPair pair) {
  // Asked only after a key has moved a colour: a pair that comes from the settings is shown as it
  // stands, readable or not, until Alt-F or Alt-B changes it.
  if (pair.fg == pair.bg || pair.fg == kBlue) return false;
  for (const auto& unreadable : kUnreadable) {
    if (pair.fg == unreadable.fg && pair.bg == unreadable.bg) return false;
  }
  return true;
}

// The sample of frame a (0 ... 2) in its pair.
void drawSample(Screen& screen, int a, ColourPair pair) {
  const Frame& frame = kFrames[a];
  const int left = frame.left;
  for (int row = kSampleTop + 1; row < kSampleBottom; ++row) {
    screen.printAt(row, left + 1, blanks(kSampleWidth - 2), pair);
  }
  screen.color(pair);
  drawFramedBox(screen, {kSampleTop, left, kSampleBottom, left + kSampleWidth - 1}, frame.title,
                a == 1 ? 13 : 0);
  screen.printAt(7, frame.numberColumn,
                 " " + std::to_string(pair.fg) + "  " + std::to_string(pair.bg) + " ", pair);
  switch (a) {
    case 0:
      for (int row = 9; row <= 11; ++row) screen.printAt(row, 11, "TEXT TEXT", pair);
      break;
    case 1:
      screen.printAt(9, 36, "D-Daily", pair);
      screen.printAt(10, 36, "W-Weekly", pair);
      screen.printAt(11, 36, "M-Monthly", pair);
      screen.printAt(14, 33, "Enter Selection.", pair);
      break;
    default:
      screen.printAt(8, 58, "HEADING  HEADING", pair);
      screen.printAt(9, 58, "=======  =======", pair);
      for (int row = 10; row <= 11; ++row) {
        screen.printAt(row, 58, "TEXT   ", kReverse);
        screen.printAt(row, 67, "TEXT   ", kReverse);
      }
      screen.printAt(12, 58, "TEXT   ", kReverse);
      screen.printAt(12, 65, "  NOTE   ", pair);
      screen.printAt(13, 58, "PROMPT-", pair);
      screen.printAt(14, 58, "FUNCTION KEY DEF", pair);
      break;
  }
}

// The active-frame label under frame a.
void drawLabel(Screen& screen, int a) {
  screen.printAt(kLabelRow, kFrames[a].left + 1, kActiveFrame, kReverse);
}

// The colour choice as it stands: the three pairs and the active frame (0 ... 2).
struct ColourChoice {
  Pairs pairs;
  int active = 0;
};

// The whole selection screen: the box, its help lines, the samples in their pairs and the
// label under the active frame.
void paintSelectionScreen(Screen& screen, const ColourChoice& choice) {
  screen.clearIn(kPlainColours);
  drawFramedBox(screen, {4, 2, 22, 79}, "", 19);
  screen.printAt(4, 2,
                 glyphText(kTopLeft) + glyphText(kHorizontal, 4) + std::string(kTitle) +
                     glyphText(kHorizontal, 37) + glyphText(kTopRight),
                 kPlainColours);
  screen.printAt(20, 4, kKeysHelp, kPlainColours);
  screen.printAt(21, 4, aroundEnter(kEscHelp, kEnterHelp), kPlainColours);
  for (int a = 0; a < 3; ++a) drawSample(screen, a, choice.pairs[static_cast<size_t>(a)]);
  drawLabel(screen, choice.active);
}

}  // namespace

// An unreadable pair is escaped by moving the foreground alone, so Alt-B can change both colours.
// From 2 on 5 it gives background 6; 2 on 6 and 3 on 6 are both listed as unreadable, so the
// foreground moves on past 3.
ColourPair nextColours(ColourPair pair, PairPart part) {
  if (part == PairPart::kForeground) {
    pair.fg = nextColour(pair.fg);
  } else {
    pair.bg = nextColour(pair.bg);
  }
  // Every background leaves at least two readable foregrounds, so this ends.
  while (!readable(pair)) pair.fg = nextColour(pair.fg);
  return pair;
}

Ending chooseColours(EditorState& state, Platform& platform) {
  if (!state.isMainMenu()) {
    return sayMainMenuMustShow(state, platform, kWhatChanges, kNotMainCursor);
  }
  ColourChoice choice;
  for (size_t a = 0; a < 3; ++a) {
    choice.pairs[a] = {settingValue(state.settings, kFrames[a].foreground),
                       settingValue(state.settings, kFrames[a].background)};
  }
  const Pairs before = choice.pairs;
  // Esc leaves the colours as they were, and so does Ctrl-\ on its way to the end.
  Ending ended = Ending::kDone;
  for (;;) {
    paintSelectionScreen(platform.screen, choice);
    const Key key = nextKey(state, platform.terminal);
    if (key == keys::kLeft || key == keys::kRight) {
      choice.active = (choice.active + (key == keys::kLeft ? 2 : 1)) % 3;
    } else if (key == keys::kAltF || key == keys::kAltB) {
      auto& pair = choice.pairs[static_cast<size_t>(choice.active)];
      pair = nextColours(pair, key == keys::kAltF ? PairPart::kForeground : PairPart::kBackground);
    } else if (key == keys::kEnter) {
      if (choice.pairs != before) {
        state.menu.changed = true;
        for (size_t a = 0; a < 3; ++a) {
          state.settings = withSetting(state.settings, kFrames[a].foreground, choice.pairs[a].fg);
          state.settings = withSetting(state.settings, kFrames[a].background, choice.pairs[a].bg);
        }
      }
      break;
    } else if (key == keys::kEsc) {
      break;
    } else if (key == keys::kQuit) {
      ended = Ending::kExitKey;
      break;
    }
  }
  // The main screen comes back in the editor colours as they now are.
  adoptEditorColours(state);
  returnToMainScreen(state);
  return ended;
}

}  // namespace orbloft
