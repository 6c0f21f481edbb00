#include "shell/appointments/appointment_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/click_labels.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/display_line.h"
#include "shell/appointments/store_updates.h"
#include "shell/key_wait.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kListHint =
    "The \"Aud\" column shows whether the audible alarm is enabled.";
inline constexpr std::string_view kListCommandsStart = "COMMANDS: PgDn, PgUp, Hit ";
inline constexpr std::string_view kListCommandsEnd = " to exit Appointment Listing.";
inline constexpr std::string_view kRemoveHint =
    "Place an \"R\" before all appointments to be Removed.  Column Aud= Audible.";
inline constexpr std::string_view kRemoveCommandsStart =
    "COMMANDS: \x19,\x18,PgDn,PgUp, Space = delete \"R\", ";
inline constexpr std::string_view kRemoveCommandsEnd = " = remove selected appts.";
inline constexpr std::string_view kRemoving = "Removing selected appointments...";

inline constexpr int kHeadingRow = 4;
inline constexpr int kHeadingColumn = 7;
inline constexpr int kFirstRow = 6;
inline constexpr int kLastRow = kFirstRow + kRecordsPerPage - 1;
inline constexpr int kMarkColumn = 5;
// A row of the listing: the mark, a blank and the display line, columns 5-76.
inline constexpr int kRowWidth = 70;
inline constexpr int kCommandsRow = 24;
// The rows a turn of the mouse wheel moves the cursor of the removal.
inline constexpr int kWheelStep = 3;
inline constexpr int kCommandsColumn = 2;

constexpr char kMarked = 'R';

class Listing {
 public:
  Listing(ShellState& state, Platform& platform, ListingMode mode)
      : state_(state),
        platform_(platform),
        screen_(platform.screen),
        mode_(mode),
        marks_(state.appointments.records.size(), false) {}

  // Takes keys until the listing is left, then blanks it; a way out taken at a wait is
  // returned as it is, the listing not blanked.
  Outcome run() {
    drawHints();
    drawPage();
    for (;;) {
      Key key = keyWait(state_, platform_);
      if (auto out = wayOut(key)) return *out;
      if (key == keys::kAltM) break;
      if (key == keys::kEnter) {
        if (mode_ == ListingMode::kRemove) {
          if (Outcome removed = removeSelected(); removed != Outcome::kBack) return removed;
        }
        break;
      }
      if (key == keys::kPgDn && recordsAfterPage()) {
        ++page_;
        drawPage();
      } else if (key == keys::kPgUp && page_ > 0) {
        --page_;
        drawPage();
      } else if (mode_ == ListingMode::kRemove) {
        moveOrMark(key);
      }
    }
    blank();
    return Outcome::kBack;
  }

 private:
  size_t records() const { return state_.appointments.records.size(); }
  size_t firstOnPage() const { return page_ * kRecordsPerPage; }
  bool recordsAfterPage() const { return firstOnPage() + kRecordsPerPage < records(); }
  // How many records the current page shows: 15, fewer on the last page.
  int recordsOnPage() const {
    return static_cast<int>(std::min<size_t>(kRecordsPerPage, records() - firstOnPage()));
  }
  size_t underCursor() const { return firstOnPage() + static_cast<size_t>(cursor_); }
  bool recordUnderCursor() const { return cursor_ < recordsOnPage(); }

  // The column headings, and the hint and command rows of the mode.
  void drawHints() {
    screen_.color(state_.appointmentColours);
    screen_.printAt(kHeadingRow, kHeadingColumn, kDisplayHeading);
    screen_.printAt(kHeadingRow + 1, kHeadingColumn, kDisplayRule);
    if (mode_ == ListingMode::kList) {
      showStatus(state_, screen_, kListHint);
      screen_.printAt(kCommandsRow, kCommandsColumn,
                      aroundEnter(kListCommandsStart, kListCommandsEnd));
      // The wheel turns the pages, the list's only way of scrolling.
      screen_.scrollsWith({keys::kPgUp, keys::kPgDn, 1});
    } else {
      screen_.printAt(kCommandsRow, kCommandsColumn,
                      aroundEnter(kRemoveCommandsStart, kRemoveCommandsEnd));
      showStatus(state_, screen_, kRemoveHint);
      screen_.scrollsWith({keys::kUp, keys::kDown, kWheelStep});
    }
    clickableKeyNames(screen_, kCommandsRow);
  }

  char markOf(size_t index) const { return marks_[index] ? kMarked : ' '; }

  // The 15 rows of the page: each record's mark, a blank and its display line, or blanks.
  void drawPage() {
    screen_.color(state_.appointmentColours);
    for (int i = 0; i < kRecordsPerPage; ++i) {
      std::string row;
      const size_t index = firstOnPage() + static_cast<size_t>(i);
      if (index < records()) {
        row = std::string(1, markOf(index)) + " " + displayLine(state_.appointments.records[index]);
      }
      row = toWidth(row, kRowWidth);
      screen_.printAt(kFirstRow + i, kMarkColumn, row);
    }
    cursor_ = 0;
    if (mode_ == ListingMode::kRemove) drawCursor();
  }

  // The cursor: the record's "R", or a block, blinking at the mark's place.
  void drawCursor() {
    const bool marked = recordUnderCursor() && marks_[underCursor()];
    screen_.printAt(kFirstRow + cursor_, kMarkColumn, glyphText(marked ? kMarked : kBlock),
                    {blinking(state_.appointmentColours.fg), state_.appointmentColours.bg});
  }

  // The row the cursor leaves shows its mark again.
  void drawMark() {
    const char mark = recordUnderCursor() ? markOf(underCursor()) : ' ';
    screen_.printAt(kFirstRow + cursor_, kMarkColumn, std::string(1, mark),
                    state_.appointmentColours);
  }

  // One row down, unless the cursor is on the last record of the page.
  void moveDown() {
    if (cursor_ + 1 >= recordsOnPage()) {
      drawCursor();
      return;
    }
    drawMark();
    ++cursor_;
    drawCursor();
  }

  // The cursor keys and the marks of remove mode.
  void moveOrMark(Key key) {
    if (key == keys::kDown) {
      moveDown();
    } else if (key == keys::kUp && cursor_ > 0) {
      drawMark();
      --cursor_;
      drawCursor();
    } else if ((key == Key::character('R') || key == Key::character('r') ||
                key == Key::character(' ')) &&
               recordUnderCursor()) {
      marks_[underCursor()] = key != Key::character(' ');
      moveDown();
    }
  }

  // Enter in remove mode: the marked records go and the list is saved; none marked, nothing.
  Outcome removeSelected() {
    if (std::find(marks_.begin(), marks_.end(), true) == marks_.end()) return Outcome::kBack;
    showStatus(state_, screen_, std::string(kRemoving) + blanks(40));
    platform_.terminal.show();  // the message reaches the terminal before the work
    return removeMarked(state_, platform_, marks_);
  }

  // The status row, the command row and the rows of the listing are blanked.
  void blank() {
    screen_.scrollsWith({});
    screen_.color(state_.appointmentColours);
    screen_.printAt(kStatusRow, kStatusColumn, blanks(kStatusWidth));
    screen_.printAt(kCommandsRow, kCommandsColumn, blanks(76));
    for (int row = kHeadingRow; row <= kLastRow; ++row)
      screen_.printAt(row, kMarkColumn, blanks(kRowWidth));
  }

  ShellState& state_;
  Platform& platform_;
  Screen& screen_;
  ListingMode mode_;
  // The marks belong to the records, not to the rows, so they survive paging.
  std::vector<bool> marks_;
  size_t page_ = 0;
  int cursor_ = 0;  // the row of the page, from 0
};

}  // namespace

Outcome runListing(ShellState& state, Platform& platform, ListingMode mode) {
  return Listing(state, platform, mode).run();
}

}  // namespace orbloft
