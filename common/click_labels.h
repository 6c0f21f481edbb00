// The parts of a drawn row that name a key, made to answer a click with it: the keys a
// command line names ("F1 to print", "PgDn", "Esc", K_EDIT's "F7-TEXT"), and the Y and the N
// of a question. Both read the row's cells as drawn, so they hold whatever the text was
// printed from.
#pragma once

#include <string_view>

#include "common/screen.h"

namespace orbloft {

// Makes each key named on `row` from column `from` to `to` answer a click with that key:
// F1 ... F10 (with the rest of a label after a dash: "F1-HELP", "F10-EXIT"), PgUp, PgDn,
// Esc, Alt-M, Space, the arrows and the Enter symbol, each where it is not part of a word.
void clickableKeyNames(Screen& screen, int row, int from = 1, int to = Screen::kCols);

// Makes the first `word` on `row` that stands as a word of its own answer a click with
// `key` ("Yes" of a form's "Yes/No"); false where the row has none.
bool clickableWord(Screen& screen, int row, std::u32string_view word, Key key);

// Makes the Y and the N of a "(Y/N)" on `row` answer a click with the letters, until
// anything on the row changes (the answer written in place of the cursor).
void clickableAnswers(Screen& screen, int row);

}  // namespace orbloft
