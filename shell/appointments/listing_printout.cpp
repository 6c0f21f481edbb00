#include "shell/appointments/listing_printout.h"

#include <chrono>

#include "common/glyphs.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/display_line.h"
#include "shell/pagination.h"
#include "shell/printer_keys.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kAlignStart =
    "Turn on Printer and align paper to top of page; Hit ";
inline constexpr std::string_view kAlignEnd = " to Print...";
inline constexpr std::string_view kLastPageStart = "Hit ";
inline constexpr std::string_view kLastPageEnd =
    " to print the last page of the Appointment Listing...";
// Before a page that others follow (more than 98 appointments).
inline constexpr std::string_view kNextPageEnd =
    " to print the next page of the Appointment Listing...";
inline constexpr std::string_view kPrinterErrorStart = "Printer error.  Hit ";
inline constexpr std::string_view kPrinterErrorEnd = " to continue...";
inline constexpr std::string_view kTitle = "ORB*LOFT Appointment Listing";
// The heading, the rule and every record line are indented by this.
inline constexpr std::string_view kIndent = "       ";

// Why the printer cannot be reached stands on the row above the separator, under the menu.
inline constexpr int kWhyRow = kStatusRow - 2;

// The pages: the header, at most 49 records; a page that another follows has nine empty
// lines after its records, the last page is filled with empty lines up to 64 lines in all;
// before each page after the first the user is asked to go on.
inline constexpr SheetLayout kListingLayout{.headerLines = kPrintoutHeaderLines,
                                            .bodyLines = kPrintedPerPage,
                                            .footerLines = 9,
                                            .lastSheetBodyLines = 57,
                                            .lastFooterLines = 0,
                                            .feedPoints = FeedPoints::kBeforeEveryNextSheet};

class Printout {
 public:
  Printout(ShellState& state, Platform& platform)
      : state_(state), platform_(platform), keys_(platform.printer, platform.terminal) {}

  // The job is ended before a failure is reported, so that the printer can be seen to;
  // however the printout is left (Esc, Ctrl-\, an end of the program), the job is ended
  // first. kBack, or the way out taken.
  Outcome run() {
    bool printed = false;
    bool ended = false;
    try {
      printed = printAll();
      jobEnded_ = true;
      ended = keys_.endJob();
    } catch (...) {  // an end of the program: the job is ended on the way
      if (!jobEnded_) platform_.printer.endJob();
      throw;
    }
    if (auto left = keys_.left()) return *left;
    if (!printed || !ended) return reportPrinterError();
    return Outcome::kBack;
  }

 private:
  // Prints every page; false when a line could not be printed, which stops the printout,
  // or when it is left at the prompt before a page or while the printer waited.
  bool printAll() {
    const auto& records = state_.appointments.records;
    const std::vector<PrintoutStep> steps = paginate(kListingLayout, records.size());
    const int lastPage = steps.empty() ? 1 : steps.back().at.sheet;
    std::vector<std::string> header;  // the page's, dated as the page begins
    for (const PrintoutStep& step : steps) {
      std::string line;
      switch (step.kind) {
        case PrintoutStep::Kind::kFeed: {
          showStatus(
              state_, platform_.screen,
              aroundEnter(kLastPageStart, step.at.sheet == lastPage ? kLastPageEnd : kNextPageEnd));
          const Outcome went = waitForEnter(state_, platform_);
          if (went != Outcome::kBack) {
            keys_.leaving(went);
            return false;
          }
          continue;
        }
        case PrintoutStep::Kind::kHeader:
          if (step.line == 0)
            header = printoutHeader(platform_.clock.date(), platform_.clock.time());
          line = header[step.line];
          break;
        case PrintoutStep::Kind::kBody:
          line = std::string(kIndent) + displayLine(records[step.line]);
          break;
        case PrintoutStep::Kind::kFiller:
        case PrintoutStep::Kind::kFooter:
          break;
      }
      if (!keys_.line(line)) return false;
    }
    return true;
  }

  // "Printer error." on the status row, until Enter or Alt-M; when the printer could not
  // be reached at all, why, on the row above the separator, until then. kBack, or the way
  // out taken there.
  Outcome reportPrinterError() {
    Screen& screen = platform_.screen;
    const std::string why = platform_.printer.whyUnreachable(kStatusWidth);
    if (!why.empty()) {
      screen.printAt(kWhyRow, kStatusColumn, why, state_.appointmentColours);
    }
    showStatus(state_, screen, aroundEnter(kPrinterErrorStart, kPrinterErrorEnd) + blanks(32));
    if (auto out = wayOut(waitForOneOf(state_, platform_, {keys::kEnter, keys::kAltM}))) {
      return *out;
    }
    if (!why.empty()) {
      screen.printAt(kWhyRow, kStatusColumn, blanks(kStatusWidth), state_.appointmentColours);
    }
    return Outcome::kBack;
  }

  ShellState& state_;
  Platform& platform_;
  bool jobEnded_ = false;  // the printer has been given the end of the job
  // The keys while the printer works, and how they leave the printout.
  PrinterKeys keys_;
};

}  // namespace

std::vector<std::string> printoutHeader(std::string_view date, std::string_view time) {
  return {"",
          "",
          blanks(25) + std::string(kTitle),
          blanks(29) + std::string(date) + "  " + std::string(time),
          "",
          std::string(kIndent) + std::string(kDisplayHeading),
          std::string(kIndent) + std::string(kDisplayRule)};
}

Outcome printAppointments(ShellState& state, Platform& platform) {
  showStatus(state, platform.screen, aroundEnter(kAlignStart, kAlignEnd));
  const Key key = waitForOneOf(state, platform, {keys::kEnter, keys::kAltM});
  if (auto out = wayOut(key)) return *out;
  if (key == keys::kAltM) return Outcome::kBack;
  return Printout(state, platform).run();
}

}  // namespace orbloft
