#include "shell/appointments/reminder_check.h"

#include <string>
#include <vector>

#include "common/framed_box.h"
#include "common/glyphs.h"
#include "shell/appointments/appointment_record.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/appointment_store.h"
#include "shell/appointments/due_tests.h"
#include "shell/appointments/journal.h"
#include "shell/clock_line.h"
#include "shell/key_wait.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kAlertTitle = "Appointment Reminder for:";
inline constexpr std::string_view kReminderLabel = "REMINDER: ";
inline constexpr std::string_view kClearHintStart = "Hit ";
inline constexpr std::string_view kClearHintEnd = " to clear Appointment Reminder... ";

inline constexpr BoxArea kAlertBox{10, 10, 15, 70};
inline constexpr int kSeparatorRow = 13;
// The title is followed by blanks, into which what the appointment is is written.
inline constexpr int kOneTimeTitleBlanks = 13;
inline constexpr int kPeriodicTitleBlanks = 18;
inline constexpr int kWhatColumn = 39;
inline constexpr int kTextColumn = 12;
inline constexpr int kReminderRow = 12;
inline constexpr int kHintRow = 14;
inline constexpr int kCursorColumn = 52;
// The note stops short of the box's right side.
inline constexpr size_t kNoteShown = 48;
// Files that could not be written are named below the box.
inline constexpr int kFirstFailureRow = 17;
inline constexpr int kBeeps = 5;

// What the appointment is, for the title: the date and the 24-hour time of a one-time
// record, the kind text and the time of a periodic one.
std::string whatIsDue(std::string_view record) {
  if (hasPeriodicLayout(record)) return columns(record, periodic::kKindText, 30);
  return columns(record, 6, 17);
}

// Logs the announcement and updates the store, before the alert waits for the user: a
// one-time appointment is deleted, a periodic one stamped with this minute. What could not
// be written is returned; the list in memory has changed either way.
std::vector<FileResult> recordAnnouncement(ShellState& state, const Files& files, size_t index,
                                           std::string_view now) {
  std::vector<FileResult> failures;
  std::string& record = state.appointments[index];
  if (FileResult logged = appendJournalLine(files, record, now); !logged) {
    failures.push_back(logged);
  }
  if (kindOf(record) == AppointmentKind::kOneTime) {
    state.appointments.erase(state.appointments.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    setLastAlertStamp(record, now);
  }
  if (FileResult saved = saveAppointments(state, files); !saved) failures.push_back(saved);
  return failures;
}

// The reminder alert of one due appointment, until Enter or Esc clears it.
void showAlert(ShellState& state, Platform& platform, size_t index, std::string_view now) {
  Screen& screen = platform.screen;
  const std::string record = state.appointments[index];
  const int titleBlanks = hasPeriodicLayout(record) ? kPeriodicTitleBlanks : kOneTimeTitleBlanks;

  screen.clearIn(state.appointmentColours);
  drawClockLine(state, platform);
  drawFramedBox(screen, kAlertBox, std::string(kAlertTitle) + blanks(titleBlanks), kSeparatorRow);
  printAt(screen, kAlertBox.top, kWhatColumn, whatIsDue(record));
  printAt(screen, kReminderRow, kTextColumn,
          std::string(kReminderLabel) + std::string(noteOf(record).substr(0, kNoteShown)));
  printAt(screen, kHintRow, kTextColumn,
          std::string(kClearHintStart) + std::string(kEnterSymbol) + std::string(kClearHintEnd));

  if (isAudible(record)) {
    for (int i = 0; i < kBeeps; ++i) platform.speaker.beep();
  }
  const std::vector<FileResult> failures = recordAnnouncement(state, platform.files, index, now);
  for (size_t i = 0; i < failures.size(); ++i) {
    printAt(screen, kFirstFailureRow + static_cast<int>(i), kTextColumn,
            writeFailureText(failures[i]).substr(0, kAlertBox.right - kTextColumn));
  }

  screen.color(blinkingBright(state.appointmentColours.fg), state.appointmentColours.bg);
  printAt(screen, kHintRow, kCursorColumn, "_");
  screen.color(state.appointmentColours);
  waitForEnterOrEsc(platform.terminal);
}

}  // namespace

std::optional<Outcome> checkReminders(ShellState& state, Platform& platform,
                                      std::string_view timeStamp) {
  for (size_t i = 0; i < state.appointments.size(); ++i) {
    if (!isDue(state.appointments[i], timeStamp)) continue;
    showAlert(state, platform, i, timeStamp);
    return Outcome::kShowMenu;
  }
  return std::nullopt;
}

}  // namespace orbloft
