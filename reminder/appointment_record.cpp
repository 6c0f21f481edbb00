#include "reminder/appointment_record.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/decimal.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

inline constexpr int kOneTimeMark = 5;  // the "/" after the year
inline constexpr int kKindLetter = periodic::kKindText;

// The character in a column, or 0 past the record's end.
char columnChar(std::string_view record, int column) {
  // The column must be 1 or more; only the upper end is tested here.
  return static_cast<size_t>(column) <= record.size() ? record[static_cast<size_t>(column - 1)]
                                                      : '\0';
}

// A number of `width` digits with leading zeros.
std::string digitsOf(int value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Columns first ... last as a number, or kNoValue.
int numberIn(std::string_view record, int first, int last) {
  auto value = digitsIn(record, first, last);
  return value ? static_cast<int>(*value) : kNoValue;
}

}  // namespace

std::string appointmentLine(const AppointmentFields& fields) {
  const std::string fromHour = digitsOf(fields.hour, 2) + ":" + digitsOf(fields.minute, 2) + " " +
                               (fields.hour >= 12 ? "PM" : "AM") + "  " +
                               (fields.audible ? "Yes" : "No ") + "  " + fields.note;
  switch (fields.kind) {
    case AppointmentKind::kOneTime:
      return digitsOf(fields.year, 4) + "/" + digitsOf(fields.month, 2) + "/" +
             digitsOf(fields.day, 2) + "  " + fromHour;
    case AppointmentKind::kDaily:
      return fields.stamp + " DAILY APPT  " + fromHour;
    case AppointmentKind::kWeekly:
      return fields.stamp + " WEEKLY " +
             std::string(kWeekdayLetters[static_cast<size_t>(fields.weekday) % 7]) + "  " +
             fromHour;
    case AppointmentKind::kMonthly:
      return fields.stamp + " MONTHLY " + digitsOf(fields.day, 2) + "  " + fromHour;
    case AppointmentKind::kYearly:
      return fields.stamp + " YRLY " + digitsOf(fields.month, 2) + "/" + digitsOf(fields.day, 2) +
             "  " + fromHour;
    case AppointmentKind::kUnknown:
      break;
  }
  return {};
}

std::optional<AppointmentFields> appointmentFields(std::string_view record) {
  AppointmentFields fields;
  fields.kind = kindOf(record);
  if (fields.kind == AppointmentKind::kUnknown) return std::nullopt;
  fields.audible = isAudible(record);
  fields.note = std::string(noteOf(record));
  if (fields.kind == AppointmentKind::kOneTime) {
    using namespace one_time;
    fields.year = numberIn(record, kYear, kYear + 3);
    fields.month = numberIn(record, kMonth, kMonth + 1);
    fields.day = numberIn(record, kDay, kDay + 1);
    fields.hour = numberIn(record, kHour, kHour + 1);
    fields.minute = numberIn(record, kMinute, kMinute + 1);
    return fields;
  }
  using namespace periodic;
  fields.stamp = std::string(record.substr(0, kStampLength));
  fields.hour = numberIn(record, kHour, kHour + 1);
  fields.minute = numberIn(record, kMinute, kMinute + 1);
  switch (fields.kind) {
    case AppointmentKind::kWeekly:
      fields.weekday = weekdayIndex(columnsFrom(record, kWeekday).substr(0, 3)).value_or(kNoValue);
      break;
    case AppointmentKind::kMonthly:
      fields.day = numberIn(record, kDayOfMonth, kDayOfMonth + 1);
      break;
    case AppointmentKind::kYearly:
      fields.month = numberIn(record, kMonth, kMonth + 1);
      fields.day = numberIn(record, kDayOfMonth, kDayOfMonth + 1);
      break;
    default:
      break;
  }
  return fields;
}

AppointmentKind kindOf(std::string_view record) {
  // The slash is tested first because column 14 of a one-time record is the second digit of its
  // hour, not a kind letter.
  if (columnChar(record, kOneTimeMark) == '/') return AppointmentKind::kOneTime;
  switch (columnChar(record, kKindLetter)) {
    case 'D':
      return AppointmentKind::kDaily;
    case 'M':
      return AppointmentKind::kMonthly;
    case 'Y':
      return AppointmentKind::kYearly;
    case 'W':
      return AppointmentKind::kWeekly;
    default:
      return AppointmentKind::kUnknown;
  }
}

std::optional<int> weekdayIndex(std::string_view letters) {
  if (letters.size() != 3) return std::nullopt;
  const bool small = letters[0] >= 'a' && letters[0] <= 'z';
  char capitals[3];
  for (size_t i = 0; i < 3; ++i) {
    const char c = letters[i];
    // The first letter sets the case that the other two must share.
    if (small != (c >= 'a' && c <= 'z')) return std::nullopt;  // mixed case
    capitals[i] = small ? static_cast<char>(c - 'a' + 'A') : c;
  }
  for (int i = 0; i < 7; ++i) {
    if (std::string_view(capitals, 3) == kWeekdayLetters[i]) return i;
  }
  return std::nullopt;
}

std::string_view columnsFrom(std::string_view record, int first) {
  // The fixed fields before the note are ASCII in every record of a kind, so their columns
  // are bytes, as the stamp, the digits and the flags are read. A line of no kind, which is
  // never stamped, may hold characters of any script there: its columns are characters.
  if (kindOf(record) == AppointmentKind::kUnknown) {
    return afterCharacters(record, static_cast<size_t>(std::max(first - 1, 0)));
  }
  const auto start = static_cast<size_t>(first - 1);
  return start < record.size() ? record.substr(start) : std::string_view{};
}

std::optional<int64_t> digitsIn(std::string_view text, int first, int last) {
  // Read in place: the reminder check reads a few groups of every record in every pass.
  // A column past the end of the text is a blank, which is no digit.
  if (last < first) return 0;
  if (first < 1 || static_cast<size_t>(last) > text.size()) return std::nullopt;
  constexpr DecimalRules kDigitsOnly{};
  return readDecimal(
      text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)),
      kDigitsOnly);
}

std::string_view noteOf(std::string_view record) {
  return columnsFrom(record, hasPeriodicLayout(record) ? periodic::kNote : one_time::kNote);
}

bool isAudible(std::string_view record) {
  const int column = hasPeriodicLayout(record) ? periodic::kAudible : one_time::kAudible;
  return columnChar(record, column) == 'Y';
}

std::string_view recordIdentity(std::string_view record) {
  std::string_view identity =
      hasPeriodicLayout(record) ? columnsFrom(record, periodic::kStampLength + 1) : record;
  while (!identity.empty() && identity.back() == ' ') identity.remove_suffix(1);
  return identity;
}

std::string appointmentKey(std::string_view record) {
  const auto fields = appointmentFields(record);
  // A record of no kind is its identity, marked so that no record of a kind has its key.
  if (!fields) return "?" + std::string(recordIdentity(record));
  // A control code of a note is the PC's glyph for it, as a calendar gets it back (☺).
  const std::string glyphs = withControlGlyphs(fields->note);
  std::string_view note = glyphs;
  const size_t start = note.find_first_not_of(' ');
  note = start == std::string_view::npos
             ? std::string_view{}
             : note.substr(start, note.find_last_not_of(' ') - start + 1);
  std::string key;
  for (int number : {static_cast<int>(fields->kind), fields->year, fields->month, fields->day,
                     fields->weekday, fields->hour, fields->minute}) {
    key += std::to_string(number);
    key += ',';
  }
  return key + std::string(note);
}

bool sameAppointment(std::string_view a, std::string_view b) {
  return appointmentKey(a) == appointmentKey(b);
}

void setLastAlertStamp(std::string& record, std::string_view stamp) {
  // Columns 1-12, counted as columnsFrom counts them: so the columns after them stay.
  const auto length = static_cast<size_t>(periodic::kStampLength);
  const size_t end = kindOf(record) == AppointmentKind::kUnknown
                         ? record.size() - afterCharacters(record, length).size()
                         : std::min(record.size(), length);
  record.replace(0, end, stamp.substr(0, length));
}

void deleteMarked(std::vector<std::string>& records, const std::vector<bool>& marks) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < records.size(); ++i) {
    // Records beyond the end of the marks are kept.
    if (i >= marks.size() || !marks[i]) kept.push_back(std::move(records[i]));
  }
  records = std::move(kept);
}

void deleteRecords(std::vector<std::string>& records, const std::vector<std::string>& texts) {
  std::vector<bool> marks(records.size(), false);
  // The first record not yet marked that the test takes.
  auto markFirst = [&](auto&& takes) {
    for (size_t i = 0; i < records.size(); ++i) {
      if (!marks[i] && takes(records[i])) {
        marks[i] = true;
        return true;
      }
    }
    return false;
  };
  for (const auto& text : texts) {
    if (markFirst([&](const std::string& record) { return record == text; })) continue;
    // A periodic record announced since has a new last-alert stamp and is still the one.
    const AppointmentKind kind = kindOf(text);
    if (kind == AppointmentKind::kOneTime || kind == AppointmentKind::kUnknown) continue;
    markFirst(
        [&](const std::string& record) { return recordIdentity(record) == recordIdentity(text); });
  }
  deleteMarked(records, marks);
}

}  // namespace orbloft
