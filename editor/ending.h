// How a screen of the editor ends, as a view's execution returns its command: the help, the
// colour and location screens, the questions and messages, and the commands that lead
// through them all return it. Ctrl-\ at any of their waits ends them with kExitKey, which
// each passes on to the key loop, where the editor ends as F10 ends it.
#pragma once

namespace orbloft {

enum class Ending {
  kDone,     // the screen ended its own way (Enter, Esc, X, a name opened, a message seen)
  kYes,      // a question answered Y or y (a save offered: the file was saved)
  kNo,       // answered N or n
  kFailed,   // a save that could not be made, and its report seen
  kExitKey,  // Ctrl-\: the editor is to end as F10 ends it
};

}  // namespace orbloft
