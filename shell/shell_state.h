// The state of one run of the shell, from start-up to its end or restart.
#pragma once

#include <string>
#include <vector>

#include "common/colours.h"
#include "common/files.h"
#include "common/menu_file.h"
#include "common/private_directory.h"
#include "reminder/appointment_store.h"

namespace orbloft {

inline constexpr int kMaxMenus = 21;
inline constexpr int kFeatureLines = 17;

struct ShellState {
  // Today's date "MM-DD-YYYY" and the date the clock line saw last.
  std::string today;
  std::string previousDate;
  long dayNumber = 0;
  int weekday = 0;  // 0 Sunday ... 6 Saturday

  // The menu table: entry line r of menu m is element 25 * m + r, as read from the file,
  // with the number of the target menu written into every "&" entry.
  std::vector<std::string> menuTable = std::vector<std::string>(kMaxMenus * kMenuEntryLines);
  // The menu names in load order; the index of a name is its menu number.
  std::vector<std::string> menuNames;
  int currentMenu = 0;
  int originRow = 5;
  int originColumn = 24;
  ColourPair menuColours{kGreen, kBlack};
  ColourPair appointmentColours{kCyan, kRed};

  // The appointment list, as the store read it from K_APT.DAT or last wrote it: its records
  // (one per line), why the file is never rewritten in this run if it must be kept (a
  // rewrite from the list would lose what the list lacks), the file's stamp (when the file
  // is no longer that one, another session or program changed it, and the list is read
  // again) and the form its rewrites keep.
  StoredAppointments appointments;

  // The features summary: the first 17 lines of K_FET.DOC, unless it is missing.
  std::vector<std::string> featureLines;
  bool featuresMissing = true;

  // The journal lines of what was announced while the user was away (in a command, or in
  // what the launcher ran), for the box that the menu shows first when it comes back.
  std::vector<std::string> announcedAway;

  // Row 1 holds a notice of why an entry was not run, which the next key takes away.
  bool menuNoticeShown = false;

  // Whether K_BAT.BAT holds what this run last meant it to hold.
  bool handOffFileWritten = true;
  // The launcher's private channel for the hand-off (a directory with a K_BAT.BAT of its
  // own), or none when K was not given one.
  const PrivateDirectory* handOffChannel = nullptr;

  const std::string& entryLine(int menu, int row) const {
    return menuTable[static_cast<size_t>(menu * kMenuEntryLines + row)];
  }
};

}  // namespace orbloft
