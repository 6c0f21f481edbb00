/*
 * Checks, with tables of inputs and results, how fixed columns of digits and weekday letters are
 * read from record text, and that unusable text gives an empty optional.
 */
#include "shell/appointments/appointment_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace orbloft {
namespace {

TEST(DigitsIn, ReadsAGroupOnlyWhenEveryColumnIsThereAndADigit) {
  struct Case {
    std::string_view text;
    int first;
    int last;
    std::optional<int64_t> value;
  };
  // Columns count from 1 and both ends are included, so columns 9 to 10 of 198805171430 give 14. A
  // lone digit 0 gives the value 0, which must stay distinct from no value.
  const Case cases[] = {
      {"198805171430", 1, 12, 198805171430},
      {"198805171430", 9, 10, 14},
      {"198805171430", 12, 12, 0},
      {"1988051714", 9, 12, std::nullopt},  // columns 11 and 12 are past the end
      {"19880517 430", 9, 12, std::nullopt},
      {"1988/05/17", 1, 4, 1988},
      {"1988/05/17", 1, 5, std::nullopt},
      {"", 1, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digitsIn(c.text, c.first, c.last), c.value)
        << '"' << c.text << "\" columns " << c.first << "-" << c.last;
  }
}

TEST(WeekdayIndex, TakesCapitalsOrSmallLettersButNotAMix) {
  struct Case {
    std::string_view letters;
    std::optional<int> weekday;
  };
  // Weekdays count from Sunday = 0 to Saturday = 6.
  const Case cases[] = {
      {"SUN", 0},
      {"sat", 6},
      {"WED", 3},
      {"Mon", std::nullopt},
      {"mON", std::nullopt},
      {"XYZ", std::nullopt},
      {"MO", std::nullopt},
      {"MOND", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekdayIndex(c.letters), c.weekday) << '"' << c.letters << '"';
  }
}

}  // namespace
}  // namespace orbloft
