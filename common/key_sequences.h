// The byte sequences that terminals send for PC keys and for the mouse, as one table, and
// the rows a terminal's own description adds to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/keys.h"
#include "common/terminal_input.h"

namespace orbloft {

// What a whole sequence stands for (an escape sequence, or Enter and Backspace as single
// bytes): a key, or the mouse report whose numbers it carries; nothing for a sequence the
// table does not hold.
std::optional<TerminalInput> sequenceInput(std::string_view bytes);

// The key of a sequence as the terminal's own description gives it (terminfo's kf1, khome,
// ...), which the decoder looks for before the fixed rows.
struct DescribedKey {
  std::string bytes;
  Key key;
  friend bool operator==(const DescribedKey&, const DescribedKey&) = default;
};

// How far a start of bytes goes as a mouse report: not one, the start of one, or a whole one.
enum class MouseReportPart { kNone, kStart, kWhole };
MouseReportPart mouseReportPart(std::string_view bytes);

}  // namespace orbloft
