#include "reminder/sort_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reminder/record_fixture.h"

namespace orbloft {
namespace {

using test::daily;
using test::monthly;
using test::oneTime;
using test::weekly;
using test::yearly;

using Records = std::vector<std::string>;

// Every kind in the list's order: one-time by date and time, daily by time, monthly by day,
// weekly by the weekday's letters, yearly by month and day; equal times by the audible
// flag, then the note. The stamps are out of order on purpose: they do not count.
const Records kInOrder = {
    oneTime("1988/05/17", "09:00"),
    oneTime("1988/05/17", "14:30", "Dentist", "No "),
    oneTime("1988/05/17", "14:30", "Dentist", "Yes"),
    oneTime("1989/01/02", "08:00"),
    daily("199001010000", "07:00"),
    daily("198801010000", "12:30", "Lunch", "No "),
    daily("198901010000", "12:30", "Lunch"),
    daily("198701010000", "12:30", "Take pills"),
    monthly("198801010000", "01", "09:00"),
    monthly("198701010000", "15", "09:00"),
    weekly("198801010000", "FRI", "08:15"),
    weekly("198701010000", "MON", "08:15"),
    weekly("198801010000", "SAT", "08:15"),
    weekly("198801010000", "SUN", "08:15"),
    weekly("198801010000", "THU", "08:15"),
    weekly("198801010000", "TUE", "08:15"),
    weekly("198801010000", "WED", "08:15"),
    yearly("198801010000", "01/05", "12:00"),
    yearly("198701010000", "05/17", "12:00"),
};

TEST(SortKeys, KeysAndTheirOrder) {
  EXPECT_EQ(sortKey(kInOrder[0]), kInOrder[0]);
  EXPECT_EQ(sortKey(daily("198805171000", "12:30")), "DAILY APPT  12:30 PM  Yes  Take pills");
  // A periodic key is 50 columns from column 14.
  const std::string longNote = daily("198805171000", "12:30", std::string(40, 'x'));
  EXPECT_EQ(sortKey(longNote), longNote.substr(13, 50));
  // Columns of any script: a note of Greek letters gives the key its first 23 letters.
  EXPECT_EQ(sortKey(daily("198805171000", "12:30", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ")),
            "DAILY APPT  12:30 PM  Yes  ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨ");
  EXPECT_EQ(sortKey("short"), "");

  EXPECT_TRUE(sortsBefore("DAILY", "DAILY APPT"));  // a prefix comes first
  EXPECT_TRUE(sortsBefore("z", "\xe9"));            // codes above 127 come last
  EXPECT_FALSE(sortsBefore("same", "same"));

  EXPECT_TRUE(inOrder(kInOrder, kInOrder.size()));
  for (size_t i = 1; i < kInOrder.size(); ++i) {
    Records swapped = kInOrder;
    std::swap(swapped[i - 1], swapped[i]);
    EXPECT_FALSE(inOrder(swapped, swapped.size())) << "swapped at " << i;
    // Only the first `count` records are looked at.
    EXPECT_TRUE(inOrder(swapped, i)) << "swapped at " << i;
  }
}

TEST(SortKeys, TheFullSortPicksTheSmallestAgainAndAgain) {
  Records shuffled;
  for (size_t i = 0; i < kInOrder.size(); ++i)
    shuffled.push_back(kInOrder[(i * 7) % kInOrder.size()]);
  std::vector<size_t> picks;
  std::vector<size_t> order = sortedOrder(shuffled, [&](size_t k) { picks.push_back(k); });
  Records sorted;
  for (size_t index : order) sorted.push_back(shuffled[index]);
  EXPECT_EQ(sorted, kInOrder);
  ASSERT_EQ(picks.size(), kInOrder.size());
  for (size_t k = 0; k < picks.size(); ++k) EXPECT_EQ(picks[k], k);

  // Equal keys keep their order.
  const Records equal = {daily("198801010000", "12:30"), daily("198901010000", "12:30")};
  EXPECT_EQ(sortedOrder(equal), (std::vector<size_t>{0, 1}));
  EXPECT_TRUE(sortedOrder({}).empty());
}

TEST(SortKeys, InsertionPlaces) {
  struct Case {
    const char* what;
    std::string record;
    size_t place;
  } const cases[] = {
      {"earlier than every one", oneTime("1987/01/01", "00:00"), 0},
      {"just before the last", yearly("198801010000", "05/16", "12:00"), kInOrder.size() - 1},
      {"after the last", yearly("198801010000", "12/31", "23:59"), kInOrder.size()},
      {"equal to one goes behind it", daily("198701010000", "07:00"), 5},
      {"a weekly one among the weeklies", weekly("198801010000", "SUN", "07:00"), 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(insertionPlace(kInOrder, kInOrder.size(), c.record), c.place) << c.what;
  }
  EXPECT_EQ(insertionPlace({}, 0, kInOrder[0]), 0u);
}

// Every add places its record by one rule: inserted into a list in order, telling no
// progress; a list out of order is sorted whole, with the full sort's progress told.
TEST(SortKeys, ANewRecordIsPlacedByInsertionOrByTheFullSort) {
  struct Case {
    const char* what;
    Records records;
    std::string added;
    Records after;
    bool sortedWhole;
  };
  const Records disturbed = {kInOrder[4], kInOrder[0], kInOrder[10]};
  const std::vector<Case> cases = {
      {"into an empty list", {}, kInOrder[2], {kInOrder[2]}, false},
      {"before the last of a list in order",
       {kInOrder[0], kInOrder[18]},
       kInOrder[17],
       {kInOrder[0], kInOrder[17], kInOrder[18]},
       false},
      {"into a list out of order",
       disturbed,
       kInOrder[3],
       {kInOrder[0], kInOrder[3], kInOrder[4], kInOrder[10]},
       true},
  };
  for (const auto& c : cases) {
    Records records = c.records;
    int fullSorts = 0;
    std::vector<size_t> picks;
    placeNewRecord(
        records, test::appointmentOf(c.added),
        {.fullSortBegins = [&] { ++fullSorts; }, .picked = [&](size_t k) { picks.push_back(k); }});
    EXPECT_EQ(records, c.after) << c.what;
    EXPECT_EQ(fullSorts, c.sortedWhole ? 1 : 0) << c.what;
    EXPECT_EQ(picks.size(), c.sortedWhole ? c.after.size() : 0u) << c.what;
  }
}

}  // namespace
}  // namespace orbloft
