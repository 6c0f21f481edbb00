/*
 * Checks how paginate splits a number of body lines into sheets, using two layouts: one with a
 * footer on every sheet, and one with a header and no footer on its last sheet. The first test
 * turns each list of steps into a short line of text, so a whole job can be compared at a glance.
 * It also checks the body line numbers, which that text leaves out. The second test looks at
 * single steps for their sheet, place and line number.
 */
#include "shell/pagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbloft {
namespace {

using Kind = PrintoutStep::Kind;

// The steps as a line of text, sheet by sheet: "^" a feed point, then runs of header (H),
// body (B), filler (f) and footer (F) lines with their counts; sheets apart by " | ".
std::string shown(const std::vector<PrintoutStep>& steps) {
  std::string text;
  // Starting from the first step's own sheet keeps a job resumed on sheet 2 from opening with a
  // stray " |".
  int sheet = steps.empty() ? 1 : steps.front().at.sheet;
  char run = 0;
  int count = 0;
  auto endRun = [&] {
    if (count > 0)
      text += (text.empty() || text.back() == ' ' ? "" : " ") + std::string(1, run) +
              std::to_string(count);
    count = 0;
  };
  for (const auto& step : steps) {
    // The sheet change is handled before the kind, so a feed point lands after the bar, with the
    // sheet it feeds: "F9 | ^ B43".
    if (step.at.sheet != sheet) {
      endRun();
      text += " |";
      sheet = step.at.sheet;
    }
    if (step.kind == Kind::kFeed) {
      endRun();
      text += text.empty() ? "^" : " ^";
      continue;
    }
    const char kind = step.kind == Kind::kHeader   ? 'H'
                      : step.kind == Kind::kBody   ? 'B'
                      : step.kind == Kind::kFiller ? 'f'
                                                   : 'F';
    if (kind != run) endRun();
    run = kind;
    ++count;
  }
  endRun();
  return text;
}

// Body and footer make 57 + 9 = 66 lines. A last line that fills its sheet still brings another:
// 57 lines give "B57 F9 | f57 F9".
SheetLayout instructions(size_t textLines, bool handFeed = false) {
  return {.bodyLines = textLines,
          .footerLines = 9,
          .lastSheetBodyLines = textLines,
          .lastFooterLines = 9,
          .fullSheetEndsAtOnce = true,
          .nothingWithoutBody = true,
          .feedPoints = handFeed ? FeedPoints::kBeforeEverySheet : FeedPoints::kNone};
}

// The last sheet trades its footer for room, but a sheet still takes at most 49 records: 49 end
// with 8 fillers up to 57, while the 50th goes to a second sheet.
const SheetLayout kListing{.headerLines = 7,
                           .bodyLines = 49,
                           .footerLines = 9,
                           .lastSheetBodyLines = 57,
                           .lastFooterLines = 0,
                           .feedPoints = FeedPoints::kBeforeEveryNextSheet};

TEST(Pagination, SheetsFootersFillersAndFeedPoints) {
  // Places to resume from. With 30 of 57 lines used, 27 remain, so 70 more lines split into 27 and
  // 43. A sheet already begun gets no second feed point, even when hand-fed.
  const SheetPosition midSheet{.sheet = 1, .onSheet = 30, .begun = true, .anyBody = true};
  const SheetPosition nextSheet{.sheet = 2, .onSheet = 0, .begun = true, .anyBody = true};
  const SheetPosition nothingYet{.sheet = 1, .onSheet = 0, .begun = true, .anyBody = false};
  struct Case {
    const char* what;
    SheetLayout layout;
    size_t body;
    SheetPosition from;
    std::string steps;
  } const cases[] = {
      {"instructions: 100 lines on 66", instructions(57), 100, {}, "B57 F9 | B43 f14 F9"},
      {"instructions: a last line that fills its sheet",
       instructions(57),
       57,
       {},
       "B57 F9 | f57 F9"},
      {"instructions: one text line a sheet", instructions(1), 2, {}, "B1 F9 | B1 F9 | f1 F9"},
      {"instructions: an empty document", instructions(57), 0, {}, ""},
      {"instructions: an empty document, hand-fed", instructions(57, true), 0, {}, "^"},
      {"instructions: hand-fed", instructions(57, true), 100, {}, "^ B57 F9 | ^ B43 f14 F9"},
      {"instructions: hand-fed, exactly one sheet",
       instructions(57, true),
       57,
       {},
       "^ B57 F9 | ^ f57 F9"},
      {"listing: 60 records", kListing, 60, {}, "H7 B49 F9 | ^ H7 B11 f46"},
      {"listing: none", kListing, 0, {}, "H7 f57"},
      {"listing: 49 fill one page", kListing, 49, {}, "H7 B49 f8"},
      {"listing: 50", kListing, 50, {}, "H7 B49 F9 | ^ H7 B1 f56"},
      {"listing: 99", kListing, 99, {}, "H7 B49 F9 | ^ H7 B49 F9 | ^ H7 B1 f56"},
      {"from mid-sheet, nothing more (F2)", instructions(57), 0, midSheet, "f27 F9"},
      {"from mid-sheet, a line failed", instructions(57), 70, midSheet, "B27 F9 | B43 f14 F9"},
      {"from a new sheet's start, nothing more", instructions(57, true), 0, nextSheet, "f57 F9"},
      {"nothing printed yet, nothing more", instructions(57), 0, nothingYet, ""},
  };
  for (const auto& c : cases) {
    const auto steps = paginate(c.layout, c.body, c.from);
    EXPECT_EQ(shown(steps), c.steps) << c.what;
    // The body lines in order, each once.
    size_t next = 0;
    for (const auto& step : steps) {
      if (step.kind == Kind::kBody) {
        // Numbering starts at 0 in each call, also when resuming in mid-sheet.
        EXPECT_EQ(step.line, next++) << c.what;
      }
    }
    EXPECT_EQ(next, c.body) << c.what;
  }
}

TEST(Pagination, EachStepKnowsItsPlace) {
  const auto steps = paginate(instructions(57), 58);
  // 58 lines leave one for sheet 2, filled up with 56. The assertion stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(steps.size(), 57u + 9u + 1u + 56u + 9u);
  // The footer of sheet 1, its lines 0 to 8, then sheet 2.
  EXPECT_EQ(steps[57].kind, Kind::kFooter);
  EXPECT_EQ(steps[57].at.sheet, 1);
  EXPECT_EQ(steps[59].line, 2u);
  EXPECT_EQ(steps[66].kind, Kind::kBody);
  EXPECT_EQ(steps[66].at.sheet, 2);
  // The place on the sheet restarts at 0 here, though this is step 66 of the job.
  EXPECT_EQ(steps[66].at.onSheet, 0u);
  EXPECT_EQ(steps[67].kind, Kind::kFiller);
  EXPECT_EQ(steps[67].at.onSheet, 1u);
  EXPECT_EQ(steps.back().at.sheet, 2);
  EXPECT_EQ(steps.back().line, 8u);
}

}  // namespace
}  // namespace orbloft
