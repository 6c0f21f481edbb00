// The byte sequences that terminals send for PC keys, as one table.
#pragma once

#include <optional>
#include <string_view>

#include "common/keys.h"

namespace orbloft {

// The key of a whole sequence (an escape sequence, or Enter and Backspace as single
// bytes); nothing for a sequence the table does not hold.
std::optional<Key> sequenceKey(std::string_view bytes);

}  // namespace orbloft
