/*
 * Runs readDecimal over a table of texts, each paired with one of four rule sets, and compares the
 * optional number that comes back. The rule sets differ in where blanks are passed over, whether
 * another character ends the number or refuses it, what a text without digits gives, and whether a
 * number past the most is clamped or refused.
 */
#include "common/decimal.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

using Blanks = DecimalRules::Blanks;
using Other = DecimalRules::Other;

// All members keep their defaults, so the cases that use it also pin those defaults.
constexpr DecimalRules kStrict{};
// With none at 0, a blank field and a typed 0 give the same result.
constexpr DecimalRules kField{.blanks = Blanks::kAnywhere,
                              .other = Other::kEnds,
                              .none = 0,
                              .most = 100000000,
                              .clamp = true};
// Only blanks before the first digit are passed over: "66 7" gives 66 here, where kField would
// read 667.
constexpr DecimalRules kAnswer{.blanks = Blanks::kLeading,
                               .other = Other::kEnds,
                               .none = std::nullopt,
                               .most = 1000,
                               .clamp = true};
// The most is itself allowed; one past it gives nullopt, not the most.
constexpr DecimalRules kPid{.blanks = Blanks::kNone,
                            .other = Other::kRefused,
                            .none = std::nullopt,
                            .most = 1000000009,
                            .clamp = false};

struct Case {
  const char* name;
  std::string_view text;
  DecimalRules rules;
  std::optional<int64_t> value;
};

TEST(ReadDecimal, RulesForBlanksOthersAndOverflow) {
  const Case cases[] = {
      {"digits", "1988", kStrict, 1988},
      {"leading zeros", "0007", kStrict, 7},
      {"empty is no number", "", kStrict, std::nullopt},
      {"a blank refused", " 9", kStrict, std::nullopt},
      {"a letter refused", "12a", kStrict, std::nullopt},
      {"too large refused", "99999999999999999999999", kStrict, std::nullopt},
      {"field: blanks anywhere", " 9 ", kField, 9},
      {"field: blank between digits", "1 2", kField, 12},
      {"field: ends at a letter", "12x34", kField, 12},
      {"field: all blank is 0", "   ", kField, 0},
      {"field: overflow held at the most", "99999999999999999999", kField, 100000000},
      {"answer: leading blanks", "  66", kAnswer, 66},
      {"answer: a blank after the digits ends it", "66 7", kAnswer, 66},
      {"answer: nothing typed", "   ", kAnswer, std::nullopt},
      {"answer: held at the most", "123456", kAnswer, 1000},
      {"pid: at the most", "1000000009", kPid, 1000000009},
      {"pid: past the most refused", "1000000010", kPid, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readDecimal(c.text, c.rules), c.value) << c.name;
  }
}

}  // namespace
}  // namespace orbloft
