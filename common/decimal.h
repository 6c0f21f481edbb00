// The one reader of decimal numbers in the system's texts (fields of files, answers typed,
// terminal sequences), with its rules said at each use instead of written again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbloft {

struct DecimalRules {
  // Blanks are passed over: anywhere among the digits (a fixed field of a file, where a
  // number may be written " 9" or "9 "), or only before the first digit (an answer typed).
  enum class Blanks { kNone, kLeading, kAnywhere };
  Blanks blanks = Blanks::kNone;
  // What a character that is neither digit nor allowed blank does: ends the number there,
  // makes the whole text no number, or stands for the digit 0 (a date's digits read place by
  // place).
  enum class Other { kEnds, kRefused, kZero };
  Other other = Other::kRefused;
  // A text with no digit at all is this value (empty: no number).
  std::optional<int64_t> none;
  // A value above `most` (read without overflow however many digits there are) is `most`
  // when `clamp`, else no number.
  int64_t most = INT64_MAX / 10;
  bool clamp = false;
};

// The value of the digits of `text` under `rules`; nothing when the rules refuse it.
std::optional<int64_t> readDecimal(std::string_view text, const DecimalRules& rules);

}  // namespace orbloft
