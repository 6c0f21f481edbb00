/*
 * Checks the small helpers that read fields out of record text and edit records and record lists,
 * largely through tables of inputs and expected results. The readers give nullopt for malformed
 * text, so a caller can tell a bad field from a zero; the editors change the string or vector in
 * place.
 */
#include "reminder/appointment_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

TEST(DigitsIn, ReadsAGroupOnlyWhenEveryColumnIsThereAndADigit) {
  struct Case {
    std::string_view text;
    // Columns count from 1 and both ends are included: 9 to 10 of 198805171430 is 14. A full stamp
    // has twelve digits, too large a number for 32 bits.
    int first;
    int last;
    std::optional<int64_t> value;
  };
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

TEST(RecordEdits, StampsAndRemovals) {
  using Records = std::vector<std::string>;
  std::string record = test::daily("198805171000", "12:30");
  setLastAlertStamp(record, "198805181230");
  EXPECT_EQ(record, test::daily("198805181230", "12:30"));
  // A record shorter than the twelve stamp columns ends up as the stamp alone.
  std::string shortRecord = "ab";
  setLastAlertStamp(shortRecord, "198805181230");
  EXPECT_EQ(shortRecord, "198805181230");

  const Records six = {"a", "b", "c", "d", "e", "f"};
  Records records = six;
  deleteMarked(records, {true, false, true, true, false, true});
  EXPECT_EQ(records, (Records{"b", "e"}));
  records = six;
  // Three flags for six records: those past the end of the flags stay.
  deleteMarked(records, {false, false, false});
  EXPECT_EQ(records, six);

  // Removal by text: one record of each text, the first of it, wherever it now stands;
  // a text no longer there is passed over.
  struct Case {
    Records records;
    // The order of the texts does not matter, and a text listed twice takes two records: a, b, a
    // less a, a leaves b.
    Records texts;
    Records left;
  } const cases[] = {
      {{"a", "b", "c"}, {"b"}, {"a", "c"}}, {{"x", "a", "b", "c"}, {"c", "a"}, {"x", "b"}},
      {{"a", "b", "a"}, {"a"}, {"b", "a"}}, {{"a", "b", "a"}, {"a", "a"}, {"b"}},
      {{"a", "b"}, {"gone"}, {"a", "b"}},   {{}, {"a"}, {}},
  };
  for (const auto& c : cases) {
    Records left = c.records;
    deleteRecords(left, c.texts);
    EXPECT_EQ(left, c.left) << ::testing::PrintToString(c.records) << " less "
                            << ::testing::PrintToString(c.texts);
  }
}

}  // namespace
}  // namespace orbloft
