#include "shell/document_viewer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/click_labels.h"
#include "common/colours.h"
#include "common/glyphs.h"
#include "shell/clock_line.h"
#include "shell/key_wait.h"
#include "shell/print_job.h"
#include "shell/tab_stops.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kCommandsStart = "Commands: ";
inline constexpr std::string_view kCommandsEnd = ", PgDn, F1 to print, Esc to exit.";
inline constexpr int kCommandsColumn = 36;
// The lines a turn of the mouse wheel scrolls.
inline constexpr int kWheelStep = 3;

// Shown when K_MENU.DOC cannot be read, in place of a page that would wait for nothing.
inline constexpr std::string_view kInstructionsMissing =
    "THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS MISSING OR CANNOT BE READ...";
inline constexpr std::string_view kInstructionsDamaged =
    "THE INSTRUCTIONS FILE \"K_MENU.DOC\" IS DAMAGED: IT IS TOO LARGE TO READ...";
inline constexpr std::string_view kMissingHintStart = "Hit ";
inline constexpr std::string_view kMissingHintEnd = " or Esc to return to the menu...";

class DocumentViewer {
 public:
  DocumentViewer(ShellState& state, Platform& platform)
      : state_(state), platform_(platform), screen_(platform.screen) {}

  Outcome run() {
    if (!showFrom(0)) return reportUnreadable();
    for (;;) {
      auto key = platform_.terminal.waitKey(Terminal::kForever);
      if (!key) continue;
      if (*key == keys::kQuit) return Outcome::kQuit;
      if (*key == keys::kEnter || *key == keys::kPgDn) {
        if (atEnd()) return Outcome::kShowMenu;
        screen_.cls();
        startPage();
      } else if (*key == keys::kDown) {
        if (!atEnd()) showNextLine();
      } else if (*key == keys::kUp) {
        if (top_ > 0) showPageAt(top_ - 1);
      } else if (*key == keys::kPgUp) {
        if (top_ > 0) showPageAt(top_ - std::min(top_, kPage));
      } else if (*key == keys::kHome) {
        if (top_ > 0) showPageAt(0);
      } else if (*key == keys::kEnd) {
        const size_t last = lines_.size() - std::min(lines_.size(), kPage);
        if (top_ != last) showPageAt(last);
      } else if (*key == keys::kEsc) {
        return Outcome::kShowMenu;
      } else if (*key == keys::f(1)) {
        if (Outcome printed = printDocument(state_, platform_, kInstructionsFile);
            printed != Outcome::kBack) {
          return printed;
        }
        // Back at the place: the 23 lines read last before F1, or the first page.
        if (!showFrom(linesRead_ < kLinesPerPage ? 0 : linesRead_ - kLinesPerPage)) {
          return reportUnreadable();
        }
      }
    }
  }

 private:
  static constexpr size_t kPage = kLinesPerPage;

  bool atEnd() const { return linesRead_ >= lines_.size(); }

  // Back or on to another place: the page whose first line is the document's line `top`
  // (from 0), on a screen cleared.
  void showPageAt(size_t top) {
    screen_.cls();
    linesRead_ = top;
    startPage();
  }

  // Reads the document afresh, passes over its first `skipped` lines and shows the page
  // after them; false when the document cannot be read whole.
  bool showFrom(size_t skipped) {
    screen_.clearIn(state_.appointmentColours);
    auto document = platform_.files.read(kInstructionsFile, kDocumentLimits);
    damaged_ = document && document->pastLimit();
    if (!document || damaged_) return false;
    lines_ = std::move(document->lines);
    linesRead_ = std::min(skipped, lines_.size());
    startPage();
    return true;
  }

  // The command line on row 25, then up to 23 lines from row 1.
  void startPage() {
    top_ = linesRead_;
    screen_.printAt(Screen::kRows, kCommandsColumn,
                    std::string(kCommandsStart) + glyphText(kDownArrow) + std::string(kCommandsEnd),
                    {bright(state_.appointmentColours.fg), state_.appointmentColours.bg});
    clickableKeyNames(screen_, Screen::kRows, kCommandsColumn);
    screen_.scrollsWith({keys::kUp, keys::kDown, kWheelStep});
    screen_.color(state_.appointmentColours);
    screen_.locate(1, 1);
    for (int shown = 0; shown < kLinesPerPage && !atEnd(); ++shown) showNextLine();
  }

  // The next line below the last one shown; at row 24 the text area scrolls up one row.
  // A line longer than the row goes on at the next row.
  void showNextLine() {
    screen_.printLine(expandTabs(lines_[linesRead_]));
    ++linesRead_;
    if (linesRead_ - top_ > kPage) ++top_;
  }

  // The document cannot be read: say so and wait for Enter or Esc, the clock line running.
  Outcome reportUnreadable() {
    screen_.clearIn(state_.appointmentColours);
    drawClockLine(state_, platform_);
    screen_.locate(5, 5);
    screen_.print(damaged_ ? kInstructionsDamaged : kInstructionsMissing);
    screen_.locate(Screen::kRows, 3);
    screen_.print(aroundEnter(kMissingHintStart, kMissingHintEnd));
    clickableKeyNames(screen_, Screen::kRows);
    for (;;) {
      Key key = keyWait(state_, platform_);
      if (auto out = wayOut(key)) return *out;
      if (key == keys::kEnter) return Outcome::kShowMenu;
    }
  }

  ShellState& state_;
  Platform& platform_;
  Screen& screen_;
  std::vector<std::string> lines_;
  size_t linesRead_ = 0;  // lines read in this run of the viewer, pages and single lines
  size_t top_ = 0;        // the line at the top of the screen
  bool damaged_ = false;  // the document goes on past the limits
};

}  // namespace

Outcome viewInstructions(ShellState& state, Platform& platform) {
  DocumentViewer viewer(state, platform);
  return viewer.run();
}

}  // namespace orbloft
