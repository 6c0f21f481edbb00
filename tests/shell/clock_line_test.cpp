/*
 * Checks the text and place of the clock line, first as clockLine works it out from a weekday, a
 * date and a time, then as drawClockLine puts it on row 1 of the screen. The drawing takes the
 * time from the rig's clock and carries the date and weekday over in ShellState, so the drawings
 * in the second test build on one another and their order matters.
 */
#include "shell/clock_line.h"

#include <gtest/gtest.h>

#include "reminder/calendar.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

TEST(ClockLine, TextAndPlaceForTimesAndDates) {
  struct Case {
    const char* day;
    const char* date;
    const char* time;
    int column;
    const char* text;
  } const cases[] = {
      {"THURSDAY", "03-05-1987", "14:07:00", 50, "     THURSDAY  3/05  2:07 PM"},
      {"MONDAY", "01-05-1987", "00:30:59", 52, "     MONDAY  1/05  0:30 AM"},
      {"MONDAY", "01-05-1987", "12:30:00", 51, "     MONDAY  1/05  12:30 PM"},
      {"MONDAY", "11-05-1987", "21:30:00", 51, "     MONDAY  11/05  9:30 PM"},
      {"MONDAY", "11-05-1987", "22:30:00", 50, "     MONDAY  11/05  10:30 PM"},
      {"MONDAY", "11-05-1987", "23:59:00", 50, "     MONDAY  11/05  11:59 PM"},
      {"WEDNESDAY", "12-31-1999", "09:05:00", 48, "     WEDNESDAY  12/31  9:05 AM"},
      {"SUNDAY", "07-04-1988", "13:00:00", 52, "     SUNDAY  7/04  1:00 PM"},
      {"FRIDAY", "10-10-1990", "10:10:10", 50, "     FRIDAY  10/10  10:10 AM"},
  };
  for (const auto& c : cases) {
    ClockLine line = clockLine(c.day, c.date, c.time);
    EXPECT_EQ(line.column, c.column) << c.date << " " << c.time;
    EXPECT_EQ(line.text, c.text) << c.date << " " << c.time;
    // The right edge is what stays fixed: the start column moves so that the text ends in column
    // 77. The Thursday text has 28 characters, and 50 + 28 - 1 = 77.
    EXPECT_EQ(line.column + static_cast<int>(line.text.size()) - 1, 77) << c.text;
  }
}

TEST(ClockLine, TheWeekdayMovesOnOnceAtTheFirstDrawingOfANewDay) {
  test::TestRig rig;
  ShellState state;
  rig.clock.set(1988, 2, 29, 23, 59, 59);  // a Monday in a leap year
  // Both dates start equal, so the first drawing finds no new day and Monday stays.
  state.today = state.previousDate = rig.clock.date();
  state.dayNumber = dayNumberOfDate(state.today);
  state.weekday = weekdayOf(state.dayNumber);
  rig.screen.color(3, 4);
  drawClockLine(state, rig.platform);
  EXPECT_EQ(rig.row(1), std::string(50, ' ') + "     MONDAY  2/29  11:59 PM");
  EXPECT_EQ(rig.screen.cell(1, 59), (Cell{'D', 3, 4}));  // in the current colours
  rig.clock.advance(std::chrono::seconds(1));
  drawClockLine(state, rig.platform);
  EXPECT_EQ(rig.row(1), std::string(50, ' ') + "     TUESDAY  3/01  0:00 AM");
  EXPECT_EQ(state.today, "03-01-1988");
  // Set forward by several days while the shell runs: one day on only.
  rig.clock.set(1988, 3, 5, 8, 0);
  drawClockLine(state, rig.platform);
  // The real 5 March 1988 was a Saturday. The weekday went from 2 to 3 because the date differed
  // from the last one drawn, not by how much.
  EXPECT_EQ(state.weekday, 3);
  EXPECT_EQ(rig.row(1).substr(51), "  WEDNESDAY  3/05  8:00 AM");
}

}  // namespace
}  // namespace orbloft
