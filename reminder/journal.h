// The appointment journal K_APT.JRN: one line for every announcement, appended and never
// read back.
#pragma once

#include <string>
#include <string_view>

#include "common/files.h"

namespace orbloft {

inline constexpr std::string_view kJournalFile = "K_APT.JRN";

// The journal line of an announcement at `now` (YYYYMMDDHHMM): "Appt trig ", the date as
// the clock line has it (" 5-17-1988"), the time "HH:MM", " --> ", the record's date or
// kind text, time and half-day mark, and the first 26 characters of its note.
std::string journalLine(std::string_view record, std::string_view now);

// Appends a journal line in the form of K_APT.DAT, read in `encoding`: CP437 or UTF-8 as that
// file is, or for a file that held only ASCII (or none) the form of new files.
FileResult appendJournal(const Files& files, std::string_view line, const Encoding& encoding);
// Appends the journal line of an announcement; the file is created when missing.
FileResult appendJournalLine(const Files& files, std::string_view record, std::string_view now,
                             const Encoding& encoding = {});

}  // namespace orbloft
