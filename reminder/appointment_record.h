// The record of one appointment: one line of K_APT.DAT. The list keeps each record as the
// text of its line, so that a line of no kind, or one edited by hand, is kept and saved as
// it is. An appointment's fields are read from a line by one reader and laid out as a line
// by one writer (AppointmentFields); the views that copy columns of the line as it stands
// (the journal line, the alert's title, the listing, the sort key) take them from the
// layout below. The edits of records and of a list of them are here too, apart from any
// file or screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"  // columns(): the columns of a line, blank-filled

namespace orbloft {

// The five kinds of appointment, told by the record's text alone; a record of none of
// them is kept, listed and saved, but never announced.
enum class AppointmentKind { kOneTime, kDaily, kMonthly, kYearly, kWeekly, kUnknown };

// Column 5 "/" is one-time; else column 14 "D", "M", "Y" or "W", in that order.
AppointmentKind kindOf(std::string_view record);

// Every kind but one-time keeps a last-alert stamp in columns 1-12 and its kind text from
// column 14; so does, for sorting and listing, a record of unknown kind.
inline bool hasPeriodicLayout(std::string_view record) {
  return kindOf(record) != AppointmentKind::kOneTime;
}

// Where the fields of a one-time record lie (1-based columns).
namespace one_time {
inline constexpr int kYear = 1;
inline constexpr int kMonth = 6;
inline constexpr int kDay = 9;
inline constexpr int kHour = 13;
inline constexpr int kMinute = 16;
inline constexpr int kHalfDay = 19;
inline constexpr int kAudible = 23;
inline constexpr int kNote = 28;
inline constexpr int kJournalTextEnd = 22;  // columns 1-22: date, time, half-day mark
}  // namespace one_time

// Where the fields of a periodic record lie (1-based columns).
namespace periodic {
inline constexpr int kStampLength = 12;
inline constexpr int kKindText = 14;
inline constexpr int kWeekday = 21;     // weekly: three letters
inline constexpr int kDayOfMonth = 22;  // monthly and yearly
inline constexpr int kMonth = 19;       // yearly
inline constexpr int kHour = 26;
inline constexpr int kMinute = 29;
inline constexpr int kHalfDay = 32;
inline constexpr int kAudible = 36;
inline constexpr int kNote = 41;
inline constexpr int kJournalTextEnd = 35;  // columns 14-35: kind text, time, half-day mark
}  // namespace periodic

// The fields of one appointment: what a form collects and an import reads from an event,
// the one writer lays out as a line, and the one reader gives back of a line.
struct AppointmentFields {
  AppointmentKind kind = AppointmentKind::kOneTime;
  // One-time: year, month and day; yearly: month and day; monthly: day. Else 0.
  int year = 0;
  int month = 0;
  int day = 0;
  // Weekly: 0 Sunday ... 6 Saturday.
  int weekday = 0;
  // The 24-hour clock: the half-day mark follows from the hour ("PM" for 12-23).
  int hour = 0;
  int minute = 0;
  bool audible = false;
  std::string note;
  // Periodic: the last-alert stamp YYYYMMDDHHMM (a new record's is its entry stamp).
  std::string stamp;
  bool operator==(const AppointmentFields&) const = default;
};

// The one writer: the line of an appointment, laid out for its kind with every number in
// its columns with leading zeros, the half-day mark of its hour and "Yes" or "No ".
std::string appointmentLine(const AppointmentFields& fields);

// What a field of a line holds when its columns are not all digits, or its weekday letters
// name no day: no value, which no range takes.
inline constexpr int kNoValue = -1;

// The one reader: the fields of a line of one of the five kinds, as its columns hold them,
// unchecked against any range (a monthly day 45 reads as 45); nothing for a line of no
// kind. A field whose columns are not digits reads as kNoValue; the weekday takes capitals
// or small letters; the audible flag is "Y" in its first column; the note is all of the
// line from its column; the stamp is columns 1-12 as they are.
std::optional<AppointmentFields> appointmentFields(std::string_view record);

// The weekday letters of weekly records, by weekday 0 (Sunday) ... 6.
inline constexpr std::string_view kWeekdayLetters[7] = {"SUN", "MON", "TUE", "WED",
                                                        "THU", "FRI", "SAT"};
// The weekday of three letters, in capitals or all in small letters ("MON", "mon"; not
// "Mon"); nothing for any other letters.
std::optional<int> weekdayIndex(std::string_view letters);

// The record from column `first` to its end.
std::string_view columnsFrom(std::string_view record, int first);

// The decimal value of columns first ... last when every one of them is there and a digit.
std::optional<int64_t> digitsIn(std::string_view text, int first, int last);

// The note: from column 28 of a one-time record, from column 41 of a periodic one.
std::string_view noteOf(std::string_view record);
// Whether the audible flag begins with "Y": the alert then beeps.
bool isAudible(std::string_view record);

// The part of a record that says which appointment it is: all of a one-time record, a
// periodic one without its last-alert stamp, either without blanks at its end (which no
// calendar keeps). An import adds no record whose identity is stored already; an export
// names its event by it.
std::string_view recordIdentity(std::string_view record);

// Whether two records are one appointment, as an import tells what is stored already: the
// same kind, day and time and the same note, whatever their audible flags, the blanks
// around their notes and the case of a weekday's letters (a calendar program that takes
// an appointment and gives it back may change any of those), a control code of a note
// being the glyph it goes out as (☺ for code 1). Records of no kind are the same when
// their identities are.
bool sameAppointment(std::string_view a, std::string_view b);
// What sameAppointment compares, as one text: records are the same appointment exactly
// when their keys are equal.
std::string appointmentKey(std::string_view record);

// Gives a periodic record a new last-alert stamp, its columns 1-12.
void setLastAlertStamp(std::string& record, std::string_view stamp);

// Removes the records whose marks are set, keeping the order of the rest.
void deleteMarked(std::vector<std::string>& records, const std::vector<bool>& marks);

// Removes one record of each of these texts, the first of its text, keeping the order of
// the rest: a removal chosen on one view of the file applied to the file as it now stands,
// where records may have moved, and a periodic one may have been announced (a new stamp,
// the rest as it was: then the first such record goes). The texts that were not there are
// passed over.
void deleteRecords(std::vector<std::string>& records, const std::vector<std::string>& texts);

}  // namespace orbloft
