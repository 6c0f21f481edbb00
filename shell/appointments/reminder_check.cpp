#include "shell/appointments/reminder_check.h"

#include <string>
#include <vector>

#include "common/blinking_cursor.h"
#include "common/enter_or_esc.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "common/utf8.h"
#include "reminder/announcement.h"
#include "reminder/appointment_record.h"
#include "reminder/due_tests.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/store_updates.h"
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

// How long the idle cycle's check waits for the lock: not at all. While another writer
// holds it, the check passes, and the next one, at the next minute, reads what it wrote.
inline constexpr std::chrono::milliseconds kCheckPatience{0};

// The reminder alert of an appointment just announced (journaled, and stamped or deleted in
// K_APT.DAT before the alert waits), until Enter or Esc clears it (kShowMenu), or the quit
// key Ctrl-\ ends the program (kQuit).
Outcome showAlert(ShellState& state, Platform& platform, const Announcement& announcement) {
  Screen& screen = platform.screen;
  const std::string& record = announcement.record;
  const int titleBlanks = hasPeriodicLayout(record) ? kPeriodicTitleBlanks : kOneTimeTitleBlanks;

  screen.clearIn(state.appointmentColours);
  drawClockLine(state, platform);
  drawFramedBox(screen, kAlertBox, std::string(kAlertTitle) + blanks(titleBlanks), kSeparatorRow);
  screen.printAt(kAlertBox.top, kWhatColumn, whatIsDue(record));
  screen.printAt(kReminderRow, kTextColumn,
                 std::string(kReminderLabel) +
                     std::string(fittingWidth(noteOf(record), static_cast<int>(kNoteShown))));
  screen.printAt(kHintRow, kTextColumn, aroundEnter(kClearHintStart, kClearHintEnd));

  if (announcement.audible) {
    for (int i = 0; i < kAudibleBeeps; ++i) platform.speaker.beep();
  }
  const std::vector<FileResult>& failures = announcement.failures;
  for (size_t i = 0; i < failures.size(); ++i) {
    screen.printAt(
        kFirstFailureRow + static_cast<int>(i), kTextColumn,
        std::string(fittingWidth(writeFailureText(failures[i]), kAlertBox.right - kTextColumn)));
  }

  drawBlinkingCursor(screen, kHintRow, kCursorColumn, state.appointmentColours);
  return waitForEnterOrEsc(platform.terminal) == keys::kQuit ? Outcome::kQuit : Outcome::kShowMenu;
}

}  // namespace

std::optional<Outcome> checkReminders(ShellState& state, Platform& platform,
                                      std::string_view timeStamp) {
  followAppointmentFile(state, platform.files);
  for (const auto& record : state.appointments.records) {
    if (!isDue(record, timeStamp)) continue;
    // Announced under the lock, from the file as it stands: another session may have
    // announced it a moment ago.
    AnnouncementRun run =
        announceRecord(platform.files, record, timeStamp, kCheckPatience, &state.appointments);
    // Another writer is at work: the next check.
    if (!run.lock && run.announced.empty()) return std::nullopt;
    state.appointments = std::move(run.after);
    if (run.announced.empty()) return std::nullopt;  // the next check looks at the new list
    return showAlert(state, platform, run.announced.front());
  }
  return std::nullopt;
}

}  // namespace orbloft
