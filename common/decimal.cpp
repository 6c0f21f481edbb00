#include "common/decimal.h"

#include <limits>

namespace orbloft {

std::optional<int64_t> readDecimal(std::string_view text, const DecimalRules& rules) {
  int64_t value = 0;
  bool anyDigit = false;
  bool over = false;
  // Once past `most`, the digits that follow only make it larger: the value stays. A digit
  // that would take the value past what an int64_t holds puts it past `most` too.
  auto take = [&](int digit) {
    anyDigit = true;
    if (over) return;
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
      over = true;
      return;
    }
    value = value * 10 + digit;
    over = value > rules.most;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      take(c - '0');
      continue;
    }
    if (c == ' ' && (rules.blanks == DecimalRules::Blanks::kAnywhere ||
                     (rules.blanks == DecimalRules::Blanks::kLeading && !anyDigit))) {
      continue;
    }
    if (rules.other == DecimalRules::Other::kZero) {
      take(0);
      continue;
    }
    if (rules.other == DecimalRules::Other::kEnds) break;
    return std::nullopt;
  }
  if (!anyDigit) return rules.none;
  if (over) {
    if (!rules.clamp) return std::nullopt;
    return rules.most;
  }
  return value;
}

}  // namespace orbloft
