#include "shell/appointments/appointment_forms.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/click_labels.h"
#include "common/framed_box.h"
#include "common/glyphs.h"
#include "reminder/appointment_record.h"
#include "reminder/calendar.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/form_fields.h"
#include "shell/appointments/store_updates.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kEntryHintStart = "Make entry, then hit ";
inline constexpr std::string_view kEntryHintEnd = " to move to the next field.";
inline constexpr std::string_view kWeekdayHint =
    "NOTE: \"DOW\" above is the first three letters of the Day Of the Week.";
inline constexpr std::string_view kNoteLabel = "NOTE: ";
// What the year and the weekday take, said when they refuse what was typed.
inline constexpr std::string_view kYearTakes = "Year 1987-9999";
inline constexpr std::string_view kWeekdayTakes = "SUN MON TUE WED THU FRI SAT";

inline constexpr int kNamesRow = 9;
inline constexpr int kRangesRow = 10;
inline constexpr int kNoteRow = 14;
inline constexpr int kHintRow = 24;
inline constexpr int kHintColumn = 2;
inline constexpr int kHintBlanked = 30;         // row 24, columns 1-30, as a form opens
// The weekly hint is 68 characters from column 2, so it ends at column 69 and these 70 blanks
// cover it.
inline constexpr int kWeekdayHintBlanked = 70;  // and columns 1-70 after the weekly form

// The fields of a form before its half-day mark, in the order they are taken.
enum class Field { kYear, kWeekday, kMonth, kDay, kHour, kMinute };

// A form as data. Its fields lie where the runs of underscores of its field row stand: the
// fields in order, then the half-day mark and the audible flag.
struct FormLayout {
  char letter;
  AppointmentKind kind;
  BoxArea box;
  std::string_view title;
  bool titleEndsInYear;
  int textColumn;
  std::string_view names;
  std::string_view ranges;
  std::string_view fieldRow;
  std::vector<Field> fields;
  int noteWidth;
};

// Where a field lies on the field row, and how many places it has.
struct FieldPlace {
  int column;
  int width;
};

// The runs of underscores of a form's field row, left to right.
std::vector<FieldPlace> fieldPlaces(const FormLayout& form) {
  std::vector<FieldPlace> places;
  const std::string_view row = form.fieldRow;
  for (size_t at = row.find('_'); at != std::string_view::npos; at = row.find('_', at)) {
    const size_t end = std::min(row.find_first_not_of('_', at), row.size());
    places.push_back({form.textColumn + static_cast<int>(at), static_cast<int>(end - at)});
    at = end;
  }
  return places;
}

// The six forms: where each lies, what it shows and which fields it takes.
const std::vector<FormLayout>& formLayouts() {
  static const std::vector<FormLayout> layouts = [] {
    const FormLayout oneTime{'A',
                             AppointmentKind::kOneTime,
                             {7, 19, 16, 61},
                             "One-Time Appointment for ",
                             true,
                             22,
                             "MONTH  DAY  HOUR  MINUTE  PM  AUDIBLE",
                             "1-12  1-31  0-23  0-59    =P   Yes/No",
                             "   __/__      __:__       _      _   ",
                             {Field::kMonth, Field::kDay, Field::kHour, Field::kMinute},
                             31};
    FormLayout yearly = oneTime;
    yearly.letter = 'Y';
    yearly.kind = AppointmentKind::kYearly;
    yearly.title = "Periodic Appt - Yearly";
    yearly.titleEndsInYear = false;
    return std::vector<FormLayout>{
        oneTime,
        {'B',
         AppointmentKind::kOneTime,
         {7, 16, 16, 64},
         "One-Time Appt for Year other than ",
         true,
         19,
         "YEAR  MONTH  DAY  HOUR  MINUTE  PM  AUDIBLE",
         "1987+ 1-12  1-31  0-23  0-59    =P   Yes/No",
         "____     __/__      __:__       _      _   ",
         {Field::kYear, Field::kMonth, Field::kDay, Field::kHour, Field::kMinute},
         37},
        {'D',
         AppointmentKind::kDaily,
         {7, 25, 16, 55},
         "Periodic Appt - Daily",
         false,
         28,
         "HOUR  MINUTE  PM  AUDIBLE",
         "0-23  0-59    =P   Yes/No",
         "  __:__       _      _   ",
         {Field::kHour, Field::kMinute},
         19},
        {'W',
         AppointmentKind::kWeekly,
         {7, 22, 16, 58},
         "Periodic Appt - Weekly",
         false,
         25,
         "DOW  HOUR  MINUTE  PM  AUDIBLE",
         "XXX  0-23  0-59    =P   Yes/No",
         "___    __:__       _      _   ",
         {Field::kWeekday, Field::kHour, Field::kMinute},
         24},
        {'M',
         AppointmentKind::kMonthly,
         {7, 21, 16, 58},
         "Periodic Appt - Monthly",
         false,
         24,
         "DAY   HOUR  MINUTE  PM  AUDIBLE",
         "1-31  0-23  0-59    =P   Yes/No",
         " __     __:__       _      _   ",
         {Field::kDay, Field::kHour, Field::kMinute},
         25},
        yearly,
    };
  }();
  return layouts;
}

// The form of a letter in capitals, or none.
const FormLayout* layoutOf(char letter) {
  for (const auto& layout : formLayouts()) {
    if (layout.letter == letter) return &layout;
  }
  return nullptr;
}

// Whether three letters name a weekday, in capitals or in small letters.
bool validWeekday(std::string_view text) {
  return weekdayIndex(text).has_value();
}

// The form as it opens: box, field names, ranges, empty fields and the hints.
void drawForm(ShellState& state, Platform& platform, const FormLayout& form) {
  Screen& screen = platform.screen;
  screen.color(state.appointmentColours);
  std::string title(form.title);
  if (form.titleEndsInYear) title += std::to_string(platform.clock.now().year);
  drawFramedBox(screen, form.box, title);
  screen.printAt(kNamesRow, form.textColumn, form.names);
  screen.printAt(kRangesRow, form.textColumn, form.ranges);
  screen.printAt(kFieldRow, form.textColumn, form.fieldRow);
  screen.printAt(kNoteRow, form.textColumn,
                 std::string(kNoteLabel) + repeated('_', form.noteWidth));
  showStatus(state, screen, aroundEnter(kEntryHintStart, kEntryHintEnd));
  // Row 24 is blanked before the weekly hint goes there; the other way round would wipe the hint's
  // first 29 characters.
  screen.printAt(kHintRow, 1, blanks(kHintBlanked));
  if (form.letter == 'W') screen.printAt(kHintRow, kHintColumn, kWeekdayHint);
}

// The last day the day field takes: that of the month typed before it, so that no record
// holds a day that never comes (a yearly record has February 29, which comes in leap years;
// a one-time record only in a leap year); 31 where the form has no month.
int lastDayOf(const AppointmentFields& appointment, const FormLayout& form) {
  if (std::find(form.fields.begin(), form.fields.end(), Field::kMonth) == form.fields.end()) {
    return 31;
  }
  if (appointment.month == 12) return 31;
  // Any leap year stands for the years of a yearly record.
  const long year = form.kind == AppointmentKind::kYearly ? 2000 : appointment.year;
  return daysBeforeMonth(year, appointment.month + 1) - daysBeforeMonth(year, appointment.month);
}

// Takes the fields of the form in order, into `appointment`, a fresh one of the form's kind;
// how the form was left at a field, if it was.
FieldLeft takeFields(ShellState& state, Platform& platform, const FormLayout& form,
                     AppointmentFields& appointment) {
  appointment.kind = form.kind;
  // The forms without a year field take the year of the clock.
  appointment.year = platform.clock.now().year;
  const std::vector<FieldPlace> places = fieldPlaces(form);
  for (size_t i = 0; i < form.fields.size(); ++i) {
    const auto [column, width] = places[i];
    FieldLeft left;
    std::string text;
    switch (form.fields[i]) {
      case Field::kYear:
        left = takeFixedText(state, platform, column, width, validYear, kYearTakes, text);
        if (!left) appointment.year = std::stoi(text);
        break;
      case Field::kWeekday:
        left = takeFixedText(state, platform, column, width, validWeekday, kWeekdayTakes, text);
        if (!left) appointment.weekday = *weekdayIndex(text);
        break;
      case Field::kMonth:
        left = takeNumber(state, platform, column, 1, 12, "Month", appointment.month);
        break;
      case Field::kDay:
        left = takeNumber(state, platform, column, 1, lastDayOf(appointment, form), "Day",
                          appointment.day);
        break;
      case Field::kHour:
        left = takeNumber(state, platform, column, 0, 23, "Hour", appointment.hour);
        break;
      case Field::kMinute:
        left = takeNumber(state, platform, column, 0, 59, "Minute", appointment.minute);
        break;
    }
    if (left) return left;
  }
  const FieldPlace halfDay = places[form.fields.size()];
  const FieldPlace audible = places[form.fields.size() + 1];
  std::string mark;
  if (auto left = takeHalfDay(state, platform, halfDay.column, appointment.hour, mark)) {
    return left;
  }
  // The hour of the 24-hour clock: "PM" before noon moves it to the afternoon.
  if (mark == "PM" && appointment.hour < 12) appointment.hour += 12;
  std::string flag;
  // While the audible field waits, the "Yes" and the "No" of the ranges row answer a click.
  clickableWord(platform.screen, kRangesRow, U"Yes", Key::character('Y'));
  clickableWord(platform.screen, kRangesRow, U"No", Key::character('N'));
  const FieldLeft audibleLeft = takeAudible(state, platform, audible.column, flag);
  platform.screen.dropClickTargets(kRangesRow);
  if (audibleLeft) return audibleLeft;
  appointment.audible = flag == "Yes";
  Note note;
  if (auto left = takeNote(state, platform, form.textColumn + static_cast<int>(kNoteLabel.size()),
                           form.noteWidth, note)) {
    return left;
  }
  appointment.note = std::move(note.text);
  appointment.stamp = std::move(note.entryStamp);
  return std::nullopt;
}

// Blanks the rows and columns of a box, its frame included.
void blankArea(Screen& screen, const BoxArea& area) {
  for (int row = area.top; row <= area.bottom; ++row) {
    // Both edges belong to the box, hence the 1: columns 19 to 61 take 43 blanks.
    screen.printAt(row, area.left, blanks(area.right - area.left + 1));
  }
}

}  // namespace

bool isFormLetter(char letter) {
  return layoutOf(letter) != nullptr;
}

Outcome runForm(ShellState& state, Platform& platform, char letter) {
  const FormLayout* form = layoutOf(letter);
  if (form == nullptr) return Outcome::kBack;
  Screen& screen = platform.screen;
  drawForm(state, platform, *form);
  AppointmentFields appointment;
  const FieldLeft left = takeFields(state, platform, *form, appointment);
  const Outcome outcome = left ? *left : addAppointment(state, platform, appointment);
  if (outcome != Outcome::kBack) return outcome;
  screen.color(state.appointmentColours);
  blankArea(screen, form->box);
  if (letter == 'W') screen.printAt(kHintRow, 1, blanks(kWeekdayHintBlanked));
  return Outcome::kBack;
}

}  // namespace orbloft
