// How a printout lies on its sheets: the headers, body lines, fillers and footers that the
// printer gets, in order, and the points where the printout waits for the user to feed the
// next sheet. One rule for both printouts: the instructions and the appointment listing.
#pragma once

#include <cstddef>
#include <vector>

namespace orbloft {

// Where the printout waits for the user before a sheet.
enum class FeedPoints {
  kNone,
  kBeforeEverySheet,     // hand-fed paper: before the first sheet too
  kBeforeEveryNextSheet  // a prompt between sheets: the first one was asked for already
};

struct SheetLayout {
  size_t headerLines = 0;  // at the top of every sheet
  size_t bodyLines = 1;    // the body lines a sheet holds (at least one)
  size_t footerLines = 0;  // under the body of a sheet that another follows
  // The last sheet: its body is filled with fillers up to this many lines, then it gets
  // this many footer lines.
  size_t lastSheetBodyLines = 1;
  size_t lastFooterLines = 0;
  // A sheet is ended as soon as its body is full, before it is known whether more follows:
  // a body that fills its last sheet exactly is followed by a sheet of fillers.
  bool fullSheetEndsAtOnce = false;
  // A printout without any body line prints nothing at all (its feed point stays).
  bool nothingWithoutBody = false;
  FeedPoints feedPoints = FeedPoints::kNone;
};

// Where a printout stands: on which sheet (from 1), how many body lines and fillers that
// sheet holds so far, whether its feed point and header are behind it, and whether any
// body line has been printed.
struct SheetPosition {
  int sheet = 1;
  size_t onSheet = 0;
  bool begun = false;
  bool anyBody = false;
};

struct PrintoutStep {
  enum class Kind { kFeed, kHeader, kBody, kFiller, kFooter };
  Kind kind;
  // kBody: which of the body lines laid out (from 0); kHeader, kFooter: which line of the
  // header or footer (from 0).
  size_t line = 0;
  SheetPosition at;  // where the printout stands before this step; at.sheet numbers footers
};

// The steps of a printout of `bodyLines` body lines laid out by `layout`, from `from` on. A
// printout whose line was not printed (it failed, and is not counted) is laid out anew from
// that line's place with the lines after it; one that is to end early, from its place with
// none.
std::vector<PrintoutStep> paginate(const SheetLayout& layout, size_t bodyLines,
                                   SheetPosition from = {});

}  // namespace orbloft
