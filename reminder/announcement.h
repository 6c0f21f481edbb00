// The announcement of a due appointment, apart from any screen: its journal line appended
// to K_APT.JRN, and the record deleted (one-time) or given this minute as its last-alert
// stamp (periodic) in K_APT.DAT. It is made under the lock, from the file as it stands, and
// only while the record is still due there, so that however many sessions and programs
// check at one minute, each appointment is announced once. K's alert box, the bell and the
// notification while a program holds the terminal, and `orbloft remind` are the ways an
// announcement reaches the user; each of them calls one of the two functions below.
//
// Reading path: the caller finds a record due in its own list (isDue), or asks for every
// due one; announce...() takes the lock, re-reads K_APT.DAT, checks isDue on the record as
// it stands on disk, appends the journal line, stamps or deletes, rewrites, releases.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "reminder/appointment_store.h"

namespace orbloft {

// One appointment announced.
struct Announcement {
  // The record as it stood in K_APT.DAT when it was announced (before its new stamp).
  std::string record;
  // Its line in K_APT.JRN.
  std::string journalLine;
  // What the user is told: "What: note", as in the alert's title and its REMINDER line.
  std::string text;
  // Whether the record asks for the audible alarm (five beeps; else none or one).
  bool audible = false;
  // The journal or K_APT.DAT could not be written: announced all the same (the journal
  // line may be missing). Where K_APT.DAT could not be changed, K_APT.ANN keeps the
  // announcement and kKeptUnchanged says so; where that could not be written either, the
  // record may be announced again by a later check.
  std::vector<FileResult> failures;
};

// The outcome of one check under the lock.
struct AnnouncementRun {
  // In list order.
  std::vector<Announcement> announced;
  // The lock of the appointment files: had (true), or not had and why not. Without it
  // nothing was written; nothing was announced either, and the appointments stay due for
  // the next check, but where announceRecord() finds that the lock can never be had as
  // things stand (the lock file cannot serve): there the record is announced without a
  // write, with the lock's failure among its failures.
  FileResult lock;
  // announceAllDue() only: K_APT.DAT cannot be rewritten (it was not read whole) and
  // K_APT.ANN cannot keep the announcements either: a check that keeps no list of its own
  // would announce the same appointments again at every check, so nothing is announced,
  // and this says why.
  FileResult refused;
  // The appointments as they now stand, for the caller's own list (nothing read when the
  // lock failed and nothing was announced).
  StoredAppointments after;
};

// What an announcement says of a record that K_APT.DAT could not be changed to show: it
// stays there as it was, and K_APT.ANN keeps it from being announced again.
inline constexpr std::string_view kKeptUnchanged =
    "K_APT.DAT keeps it as it was; it is not announced again";

// The beeps of an audible record's alert.
inline constexpr int kAudibleBeeps = 5;

// The title of every announcement outside the shell's screen (a notification).
inline constexpr std::string_view kAnnouncementTitle = "ORB*LOFT reminder";

// Announces `record` at `now` (YYYYMMDDHHMM) when K_APT.DAT still holds it and it is still
// due as it stands there; nothing is announced when another session announced it first (its
// stamp is new, or it is gone). At most one announcement.
// `known` is the caller's own list, if it keeps one: while the file is unchanged since, the
// check starts from it (currentAppointments), so that a change it could not write is kept.
AnnouncementRun announceRecord(const Files& files, std::string_view record, std::string_view now,
                               std::chrono::milliseconds patience = kLockPatience,
                               const StoredAppointments* known = nullptr);

// Announces every appointment due at `now` as K_APT.DAT stands, in list order, with one
// rewrite: for a check without a screen (`orbloft remind`, the wait while a program holds
// the terminal).
AnnouncementRun announceAllDue(const Files& files, std::string_view now,
                               std::chrono::milliseconds patience = kLockPatience);

// What an announcement tells: the alert's "what" (a one-time record's date and 24-hour time
// "05/17  14:30", a periodic one's kind text and time "DAILY APPT  12:30"), ": " and the
// note, blanks at the ends taken away.
std::string announcementText(std::string_view record);

// The alert's "what" alone: a one-time record's columns 6-17, a periodic one's 14-30.
std::string whatIsDue(std::string_view record);

}  // namespace orbloft
