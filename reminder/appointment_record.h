// The record of one appointment: one line of K_APT.DAT, read by its columns. Nothing but
// the text is kept; every user of a record reads its fields where the layout puts them.
// The edits of records and of a list of them are here too, apart from any file or screen.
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

// Gives a periodic record a new last-alert stamp, its columns 1-12.
void setLastAlertStamp(std::string& record, std::string_view stamp);

// Removes the records whose marks are set, keeping the order of the rest.
void deleteMarked(std::vector<std::string>& records, const std::vector<bool>& marks);

// Removes one record of each of these texts, the first of its text, keeping the order of
// the rest: a removal chosen on one view of the file applied to the file as it now stands,
// where records may have moved. The texts that were not there are passed over.
void deleteRecords(std::vector<std::string>& records, const std::vector<std::string>& texts);

}  // namespace orbloft
