/*
 * Turns a count of body lines into a flat list of print steps without printing anything; each pass
 * of the loop lays out one sheet, and a caller can resume from the position stored in a step.
 */
#include "shell/pagination.h"

namespace orbloft {

std::vector<PrintoutStep> paginate(const SheetLayout& layout, size_t bodyLines,
                                   SheetPosition from) {
  using Kind = PrintoutStep::Kind;
  std::vector<PrintoutStep> steps;
  SheetPosition at = from;
  auto add = [&](Kind kind, size_t line) { steps.push_back({kind, line, at}); };
  // With zero lines to a sheet, next would never advance and the loop would not end.
  const size_t perSheet = layout.bodyLines > 0 ? layout.bodyLines : 1;
  size_t next = 0;
  for (;;) {
    if (!at.begun) {
      if (layout.feedPoints == FeedPoints::kBeforeEverySheet ||
          (layout.feedPoints == FeedPoints::kBeforeEveryNextSheet && at.sheet > 1)) {
        add(Kind::kFeed, 0);
      }
      for (size_t line = 0; line < layout.headerLines; ++line) add(Kind::kHeader, line);
      at.begun = true;
    }
    for (; next < bodyLines && at.onSheet < perSheet; ++next) {
      add(Kind::kBody, next);
      ++at.onSheet;
      at.anyBody = true;
    }
    const bool full = at.onSheet >= perSheet;
    // With 57 lines to a sheet and 57 to print, fullSheetEndsAtOnce goes on to sheet 2; without it
    // the printout closes on sheet 1.
    if (next < bodyLines || (layout.fullSheetEndsAtOnce && full)) {
      for (size_t line = 0; line < layout.footerLines; ++line) add(Kind::kFooter, line);
      at = {at.sheet + 1, 0, false, at.anyBody};
      continue;
    }
    if (at.anyBody || !layout.nothingWithoutBody) {
      while (at.onSheet < layout.lastSheetBodyLines) {
        add(Kind::kFiller, 0);
        ++at.onSheet;
      }
      for (size_t line = 0; line < layout.lastFooterLines; ++line) add(Kind::kFooter, line);
    }
    return steps;
  }
}

}  // namespace orbloft
