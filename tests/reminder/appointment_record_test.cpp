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

// The one writer lays out each kind as the forms build it, and the one reader gives the
// same fields back.
TEST(AppointmentLine, EachKindIsLaidOutAndReadBack) {
  AppointmentFields base;
  base.year = 1988;
  base.month = 5;
  base.day = 17;
  base.weekday = 1;
  base.hour = 14;
  base.minute = 30;
  base.note = "Note";
  base.stamp = "198805171000";
  struct Case {
    AppointmentKind kind;
    std::string line;
  } const cases[] = {
      {AppointmentKind::kOneTime, "1988/05/17  14:30 PM  No   Note"},
      {AppointmentKind::kDaily, "198805171000 DAILY APPT  14:30 PM  No   Note"},
      {AppointmentKind::kWeekly, "198805171000 WEEKLY MON  14:30 PM  No   Note"},
      {AppointmentKind::kMonthly, "198805171000 MONTHLY 17  14:30 PM  No   Note"},
      {AppointmentKind::kYearly, "198805171000 YRLY 05/17  14:30 PM  No   Note"},
  };
  for (const auto& c : cases) {
    AppointmentFields fields = base;
    fields.kind = c.kind;
    EXPECT_EQ(appointmentLine(fields), c.line);
    // What the line holds of the fields comes back; what it does not hold reads as 0.
    AppointmentFields held = fields;
    if (c.kind != AppointmentKind::kOneTime) held.year = 0;
    if (c.kind != AppointmentKind::kOneTime && c.kind != AppointmentKind::kYearly) held.month = 0;
    if (c.kind == AppointmentKind::kDaily || c.kind == AppointmentKind::kWeekly) held.day = 0;
    if (c.kind != AppointmentKind::kWeekly) held.weekday = 0;
    held.stamp = c.kind == AppointmentKind::kOneTime ? "" : fields.stamp;
    EXPECT_EQ(appointmentFields(c.line), held) << c.line;
  }
  // The half-day mark follows the hour, the year and the numbers keep their widths.
  AppointmentFields early;
  early.year = 990;
  early.month = 1;
  early.day = 2;
  early.minute = 5;
  early.audible = true;
  early.note = "x";
  EXPECT_EQ(appointmentLine(early), "0990/01/02  00:05 AM  Yes  x");
  early.hour = 12;
  EXPECT_EQ(appointmentLine(early), "0990/01/02  12:05 PM  Yes  x");
}

// The reader takes a line as its columns hold it: no range is checked, a field that is no
// number reads as no value, and a line of no kind gives nothing.
TEST(AppointmentFields, ReadAsTheColumnsHoldThem) {
  EXPECT_EQ(appointmentFields("a line of no kind"), std::nullopt);
  const auto handEdited = appointmentFields("198805171000 MONTHLY 45  2x:30 PM  Yes  Rent  ");
  ASSERT_TRUE(handEdited);
  EXPECT_EQ(handEdited->day, 45);
  EXPECT_EQ(handEdited->hour, kNoValue);
  EXPECT_EQ(handEdited->minute, 30);
  EXPECT_EQ(handEdited->note, "Rent  ");
  const auto small = appointmentFields("19880517xxxx WEEKLY sun  09:00 AM  No   Walk");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->weekday, 0);
  EXPECT_EQ(small->stamp, "19880517xxxx");
  EXPECT_FALSE(small->audible);
  EXPECT_EQ(appointmentFields("198805171000 WEEKLY Sun  09:00 AM  No   Walk")->weekday, kNoValue);
  const auto cut = appointmentFields("1988/0");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->year, 1988);
  EXPECT_EQ(cut->month, kNoValue);
  EXPECT_EQ(cut->note, "");
}

// An import's duplicate check: one appointment whatever the audible flags, the blanks
// around the notes, the case of a weekday and a note's control codes against their glyphs;
// another day, time, kind or note is another.
TEST(SameAppointment, IgnoresWhatACalendarProgramChanges) {
  struct Case {
    std::string a;
    std::string b;
    bool same;
  } const cases[] = {
      {test::oneTime("1988/05/17", "14:30", "Dentist", "Yes"),
       test::oneTime("1988/05/17", "14:30", "Dentist", "No "), true},
      {test::daily("198805171000", "08:00", " Pills  "),
       test::daily("202501011200", "08:00", "Pills"), true},
      {test::weekly("198805171000", "mon", "08:15"), test::weekly("198805171000", "MON", "08:15"),
       true},
      {test::oneTime("1988/05/17", "14:30"), test::oneTime("1988/05/18", "14:30"), false},
      {test::daily("198805171000", "08:00"), test::daily("198805171000", "08:01"), false},
      {test::monthly("198805171000", "17", "08:00", "x"),
       test::yearly("198805171000", "05/17", "08:00", "x"), false},
      {test::daily("198805171000", "08:00", "Pills"), test::daily("198805171000", "08:00", "Pill"),
       false},
      // A control code of a note goes out to a calendar as the PC's glyph for it (☺).
      {test::daily("198805171000", "08:00", "Hi \x01"),
       test::daily("198805171000", "08:00", "Hi \xE2\x98\xBA"), true},
      {"no kind", "no kind  ", true},
      {"no kind", test::daily("198805171000", "08:00"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sameAppointment(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(sameAppointment(c.b, c.a), c.same) << c.b << " / " << c.a;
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
  std::string shortRecord = "ab";
  setLastAlertStamp(shortRecord, "198805181230");
  EXPECT_EQ(shortRecord, "198805181230");
  // A line of no kind counts its columns in characters: a stamp takes its first twelve and
  // leaves the rest in their columns.
  std::string noKind = "╥\x07Größe Größe Größe Größe";
  setLastAlertStamp(noKind, "198805181230");
  EXPECT_EQ(noKind, "198805181230e Größe Größe");

  const Records six = {"a", "b", "c", "d", "e", "f"};
  Records records = six;
  deleteMarked(records, {true, false, true, true, false, true});
  EXPECT_EQ(records, (Records{"b", "e"}));
  records = six;
  deleteMarked(records, {false, false, false});
  EXPECT_EQ(records, six);

  // Removal by text: one record of each text, the first of it, wherever it now stands;
  // a text no longer there is passed over. A periodic record announced since the texts were
  // taken has a new stamp and is still the one meant; where the text itself is there, that
  // record goes and not an equal one of another stamp.
  const std::string shown = test::daily("198805170900", "14:30");
  const std::string stamped = test::daily("198805171430", "14:30");
  const std::string other = test::daily("198805170900", "15:00");
  struct Case {
    Records records;
    Records texts;
    Records left;
  } const cases[] = {
      {{"a", "b", "c"}, {"b"}, {"a", "c"}},     {{"x", "a", "b", "c"}, {"c", "a"}, {"x", "b"}},
      {{"a", "b", "a"}, {"a"}, {"b", "a"}},     {{"a", "b", "a"}, {"a", "a"}, {"b"}},
      {{"a", "b"}, {"gone"}, {"a", "b"}},       {{}, {"a"}, {}},
      {{other, stamped}, {shown}, {other}},     {{stamped, shown}, {shown}, {stamped}},
      {{stamped, stamped}, {shown, shown}, {}}, {{other}, {shown}, {other}},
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
