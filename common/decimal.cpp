#include "common/decimal.h"

namespace orbloft {

std::optional<int64_t> readDecimal(std::string_view text, const DecimalRules& rules) {
  int64_t value = 0;
  bool anyDigit = false;
  bool over = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      // Once past `most`, the digits that follow only make it larger: the value stays.
      if (!over) {
        value = value * 10 + (c - '0');
        over = value > rules.most;
      }
      continue;
    }
    if (c == ' ' && (rules.blanks == DecimalRules::Blanks::kAnywhere ||
                     (rules.blanks == DecimalRules::Blanks::kLeading && !anyDigit))) {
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
