// Whether the running program has been asked to end: a signal whose default is to end it
// has come, which the program notes so as to end in an orderly way once its terminal is
// restored. Key waits end at once on it (they throw EndRequested); a wait of another kind,
// as for the lock of the appointment files, asks here so as to end at once too. The
// platform of a program that notes such signals says where to look; elsewhere no end is
// ever requested.
#pragma once

#include <optional>

namespace orbloft {

// The signal of the request to end, or nothing.
std::optional<int> endRequested();

// Where endRequested() looks from now on: a function safe to call at any time outside a
// signal handler, or nullptr for nowhere.
using EndRequestSource = std::optional<int> (*)();
void setEndRequestSource(EndRequestSource source);

}  // namespace orbloft
