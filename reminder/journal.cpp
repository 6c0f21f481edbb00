/*
 * Formats an announcement as one line of text and appends it to the journal. appendJournalLine
 * joins the two steps: journalLine builds the text from the record and the minute, and
 * appendJournal settles the encoding in which it is written.
 */
#include "reminder/journal.h"

#include "common/utf8.h"
#include "reminder/appointment_record.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kJournalStart = "Appt trig ";
inline constexpr std::string_view kArrow = " --> ";
inline constexpr size_t kJournalNoteLength = 26;

}  // namespace

std::string journalLine(std::string_view record, std::string_view now) {
  std::string month(columns(now, 5, 6));
  // A month below 10 gives up its leading zero but keeps its width: 198805170930 comes out as "
  // 5-17-1988 09:30".
  if (!month.empty() && month[0] == '0') month[0] = ' ';
  std::string line(kJournalStart);
  line += month + "-" + std::string(columns(now, 7, 8)) + "-" + std::string(columns(now, 1, 4));
  line += " " + std::string(columns(now, 9, 10)) + ":" + std::string(columns(now, 11, 12));
  line += kArrow;
  // The two record layouts keep their text at different columns; a periodic record's part starts
  // at its kind text, so its stamp stays out of the journal.
  if (hasPeriodicLayout(record)) {
    line += columns(record, periodic::kKindText, periodic::kJournalTextEnd);
  } else {
    line += columns(record, 1, one_time::kJournalTextEnd);
  }
  line += firstCharacters(noteOf(record), kJournalNoteLength);
  return line;
}

FileResult appendJournal(const Files& files, std::string_view line, const Encoding& encoding) {
  // A line that CP437 cannot hold (of a record that came from elsewhere) goes in UTF-8.
  const auto encoded = encodedLine(line, files.writtenForm(encoding));
  return files.append(kJournalFile, encoded ? *encoded : std::string(line));
}

FileResult appendJournalLine(const Files& files, std::string_view record, std::string_view now,
                             const Encoding& encoding) {
  return appendJournal(files, journalLine(record, now), encoding);
}

}  // namespace orbloft
