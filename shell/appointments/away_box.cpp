/*
 * Cuts announcement lines into rows that fit the box, groups the rows into pages and draws one
 * framed page at a time, waiting for a key after each. The text flows one way, through awayRows,
 * then awayPages, into showAwayBox. No lines give no pages, so the loop draws nothing and the menu
 * follows at once.
 */
#include "shell/appointments/away_box.h"

#include <algorithm>

#include "common/blinking_cursor.h"
#include "common/enter_or_esc.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/clock_line.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kContinueStart = "Hit ";
inline constexpr std::string_view kContinueEnd = " to continue...";
// A row that goes on from the one above is indented by this much.
inline constexpr size_t kGoingOnIndent = 4;
inline constexpr int kBoxTop = 3;
inline constexpr int kBoxLeft = 1;
inline constexpr int kBoxRight = 80;
// Columns 2 to 79 lie between the frame's sides, just the 78 of kAwayRowWidth.
inline constexpr int kRowColumn = 2;
inline constexpr int kHintColumn = 3;

}  // namespace

std::vector<std::string> awayRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const auto& line : lines) {
    // For an all-blank line npos + 1 wraps to 0, so it still takes one empty row.
    std::string_view text = std::string_view(line).substr(0, line.find_last_not_of(' ') + 1);
    std::string_view row = fittingWidth(text, static_cast<int>(kAwayRowWidth));
    rows.emplace_back(row);
    text.remove_prefix(row.size());
    // The indent counts in the width: a line of 160 one-column characters gives rows with 78, 74
    // and 8 of them.
    const int goingOn = static_cast<int>(kAwayRowWidth - kGoingOnIndent);
    while (!text.empty()) {
      row = fittingWidth(text, goingOn);
      if (row.empty()) row = firstCharacters(text, 1);  // never stuck on one too wide
      rows.push_back(std::string(kGoingOnIndent, ' ') + std::string(row));
      text.remove_prefix(row.size());
    }
  }
  return rows;
}

std::vector<std::vector<std::string>> awayPages(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> pages;
  for (size_t at = 0; at < rows.size(); at += kAwayRowsPerPage) {
    // The last page may be short: 40 rows give pages of 17, 17 and 6.
    auto end =
        rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), at + kAwayRowsPerPage));
    pages.emplace_back(rows.begin() + static_cast<std::ptrdiff_t>(at), end);
  }
  return pages;
}

Outcome showAwayBox(ShellState& state, Platform& platform, const std::vector<std::string>& lines) {
  Screen& screen = platform.screen;
  for (const auto& page : awayPages(awayRows(lines))) {
    const int shown = static_cast<int>(page.size());
    // The frame shrinks with its page: 17 rows put the separator on row 21, the hint on 22 and the
    // bottom side on 23.
    const int separator = kBoxTop + shown + 1;
    const int hintRow = separator + 1;
    screen.clearIn(state.appointmentColours);
    drawClockLine(state, platform);
    drawFramedBox(screen, {kBoxTop, kBoxLeft, hintRow + 1, kBoxRight}, kAwayTitle, separator);
    for (int i = 0; i < shown; ++i) {
      screen.printAt(kBoxTop + 1 + i, kRowColumn, page[static_cast<size_t>(i)]);
    }
    const std::string hint = aroundEnter(kContinueStart, kContinueEnd);
    screen.printAt(hintRow, kHintColumn, hint);
    drawBlinkingCursor(screen, hintRow, kHintColumn + textWidth(hint) + 1,
                       state.appointmentColours);
    const Key key = waitForEnterOrEsc(platform.terminal);
    if (key == keys::kQuit) return Outcome::kQuit;
    if (key == keys::kEsc) break;
  }
  return Outcome::kShowMenu;
}

}  // namespace orbloft
