#include "shell/appointments/appointment_menu.h"

#include <string>
#include <string_view>

#include "common/blinking_cursor.h"
#include "common/click_labels.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "shell/appointments/appointment_forms.h"
#include "shell/appointments/appointment_listing.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/listing_printout.h"
#include "shell/appointments/store_updates.h"
#include "shell/clock_line.h"
#include "shell/key_wait.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kFrameTitle = "ORB*LOFT Appointment Reminder";
inline constexpr std::string_view kCommands =
    "COMMANDS: Alt-M = Return to Selection Menu; Esc = Exit Appointment Reminder.";
inline constexpr std::string_view kPrompt = "ENTER SELECTION:";

inline constexpr BoxArea kFrame{2, 2, 23, 78};
inline constexpr int kSeparatorRow = 21;
inline constexpr int kCommandsColumn = 2;
inline constexpr int kPromptCursorColumn = 21;

// The menu area inside the frame, blanked before a form or the listing is drawn.
inline constexpr int kMenuTop = 5;
inline constexpr int kMenuBottom = 18;
inline constexpr int kMenuColumn = 25;
inline constexpr int kMenuWidth = 30;

struct MenuLine {
  int row;
  std::string_view text;
  bool endsInYear;
};
constexpr MenuLine kMenuLines[] = {
    {5, "Add One-Time Appointment", false},        {6, "  A - For ", true},
    {7, "  B - For year other than ", true},       {9, "Add Periodic Appointment", false},
    {10, "  D - Daily appointment", false},        {11, "  W - Weekly appointment", false},
    {12, "  M - Monthly appointment", false},      {13, "  Y - Yearly appointment", false},
    {15, "List/Remove/Print Appointments", false}, {16, "  L - List appointments", false},
    {17, "  R - Remove appointments", false},      {18, "  P - Print appointments", false},
};

// The screen of the reminder: cleared, the clock line, the frame and the command row.
void drawFrame(ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  screen.clearIn(state.appointmentColours);
  drawClockLine(state, platform);
  drawFramedBox(screen, kFrame, kFrameTitle, kSeparatorRow);
  screen.printAt(Screen::kRows, kCommandsColumn, kCommands);
  clickableKeyNames(screen, Screen::kRows);
}

// The Selection Menu's text, with the year of the system date as it is drawn.
void showSelectionMenu(ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  const std::string year = std::to_string(platform.clock.now().year);
  for (const auto& line : kMenuLines) {
    screen.printAt(line.row, kMenuColumn, std::string(line.text) + (line.endsInYear ? year : ""),
                   state.appointmentColours);
    // A click on a choice's line is its letter ("  A - For 1988").
    if (line.text.starts_with("  ")) {
      screen.clickablePrinted(line.row, kMenuColumn,
                              Key::character(static_cast<uint8_t>(line.text[2])));
    }
  }
}

// Makes room for a form or the listing where the menu text stands.
void blankMenuArea(ShellState& state, Screen& screen) {
  for (int row = kMenuTop; row <= kMenuBottom; ++row) {
    screen.printAt(row, kMenuColumn, blanks(kMenuWidth), state.appointmentColours);
  }
}

// The selection prompt on the status row, and the key typed at it.
Key selectionPrompt(ShellState& state, Platform& platform) {
  Screen& screen = platform.screen;
  showStatus(state, screen, std::string(kPrompt) + blanks(55));
  drawBlinkingCursor(screen, kStatusRow, kPromptCursorColumn, state.appointmentColours);
  return keyWait(state, platform);
}

// The letter of a choice in capitals; 0 for an extended key.
char choiceOf(Key key) {
  if (key.isExtended() || key.code >= 0x80) return 0;
  const char c = static_cast<char>(key.code);
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

Outcome runAppointmentMenu(ShellState& state, Platform& platform) {
  drawFrame(state, platform);
  showSelectionMenu(state, platform);
  for (;;) {
    Key key = selectionPrompt(state, platform);
    if (auto out = wayOut(key)) return *out;
    if (key == keys::kAltM) return Outcome::kShowMenu;
    const char choice = choiceOf(key);
    // What the choice's screen came back with: kBack to this menu, or a way out of it.
    Outcome back = Outcome::kBack;
    if (isFormLetter(choice)) {
      if (auto refused = refusedForCapacity(state, platform)) {
        back = *refused;
      } else {
        blankMenuArea(state, platform.screen);
        back = runForm(state, platform, choice);
        if (back == Outcome::kBack) showSelectionMenu(state, platform);
      }
    } else if (choice == 'L' || choice == 'R') {
      followAppointmentFile(state, platform.files);
      blankMenuArea(state, platform.screen);
      back = runListing(state, platform, choice == 'L' ? ListingMode::kList : ListingMode::kRemove);
      if (back == Outcome::kBack) showSelectionMenu(state, platform);
    } else if (choice == 'P') {
      followAppointmentFile(state, platform.files);
      back = printAppointments(state, platform);
    }
    if (back != Outcome::kBack) return back;
  }
}

}  // namespace orbloft
