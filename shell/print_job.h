// Printing a document from the viewer (F1): the print questions, the pages with their
// footers and page numbers, the prompts for hand-fed paper and printer errors, and F2 to
// cancel.
#pragma once

#include <string_view>

#include "common/platform.h"
#include "shell/outcome.h"
#include "shell/shell_state.h"

namespace orbloft {

inline constexpr int kDefaultPageLength = 66;
inline constexpr size_t kFooterLines = 9;
// How much of a document is read: far more than any real one. A document past it is
// damaged, and is neither shown nor printed.
inline constexpr ReadLimits kDocumentLimits{.bytes = 16 * 1024 * 1024, .lines = 1000000};

// The page length that an answer to the page-length question gives: its leading decimal
// number (blanks before it skipped, anything after it ignored) when that is from 10 to 500,
// else 66.
int pageLengthFromAnswer(std::string_view answer);

// Runs one print job of the named document on a screen of its own, from the questions to
// the last footer. kBack when the job has ended, or was cancelled with F2: the caller shows
// its document again. A way out at a question or a prompt (Esc back to the menu, the quit
// key Ctrl-\ out of the program) is returned as it is, the sheet unfinished.
Outcome printDocument(ShellState& state, Platform& platform, std::string_view documentName);

}  // namespace orbloft
