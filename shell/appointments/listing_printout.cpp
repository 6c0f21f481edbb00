#include "shell/appointments/listing_printout.h"

#include <chrono>

#include "common/glyphs.h"
#include "shell/appointments/appointment_screen.h"
#include "shell/appointments/display_line.h"
#include "shell/outcome.h"
#include "shell/print_run.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kAlignStart =
    "Turn on Printer and align paper to top of page; Hit ";
inline constexpr std::string_view kAlignEnd = " to Print...";
inline constexpr std::string_view kLastPageStart = "Hit ";
inline constexpr std::string_view kLastPageEnd =
    " to print the last page of the Appointment Listing...";
inline constexpr std::string_view kPrinterErrorStart = "Printer error.  Hit ";
inline constexpr std::string_view kPrinterErrorEnd = " to continue...";
inline constexpr std::string_view kTitle = "ORB*LOFT Appointment Listing";
// The heading, the rule and every record line are indented by this.
inline constexpr std::string_view kIndent = "       ";

// Why the printer cannot be reached stands on the row above the separator, under the menu.
inline constexpr int kWhyRow = kStatusRow - 2;

// A page that goes on has nine empty lines after its records; the last page is filled
// up to 64 lines.
inline constexpr size_t kLinesAfterFullPage = 9;
inline constexpr size_t kLastPageFill = 57;

// The printout stopped at a printer failure.
struct PrinterFailed {};

class Printout {
 public:
  Printout(ShellState& state, Platform& platform)
      : state_(state),
        platform_(platform),
        run_(platform.printer, [this] { return escWhileWaiting(); }) {}

  // The job is ended before a failure is reported, so that the printer can be seen to;
  // however the printout is left (Esc, an end of the program), the job is ended first.
  void run() {
    bool printed = false;
    bool ended = false;
    try {
      printed = printAll();
      ended = run_.end();
    } catch (...) {
      run_.leave(std::current_exception());
    }
    if (leaving_) throw BackToMenu{};
    if (!printed || !ended) reportPrinterError();
  }

 private:
  // Prints every page; false when a line could not be printed.
  bool printAll() {
    const auto& records = state_.appointments;
    try {
      size_t next = 0;
      for (;;) {
        for (const auto& line : printoutHeader(platform_.clock.date(), platform_.clock.time())) {
          send(line);
        }
        size_t onPage = 0;
        for (; next < records.size() && onPage < kPrintedPerPage; ++next, ++onPage) {
          send(std::string(kIndent) + displayLine(records[next]));
        }
        if (next >= records.size()) {
          emptyLines(kLastPageFill - onPage);
          return true;
        }
        emptyLines(kLinesAfterFullPage);
        showStatus(
            state_, platform_.screen,
            std::string(kLastPageStart) + std::string(kEnterSymbol) + std::string(kLastPageEnd));
        waitForOneOf(state_, platform_, {keys::kEnter});
      }
    } catch (const PrinterFailed&) {
      return false;
    }
  }

  // Prints one line; a failure stops the printout.
  void send(std::string_view line) {
    if (!run_.line(line)) throw PrinterFailed{};
  }
  // Reads the keys while the printer takes no data or its spooler has not ended: Esc gives
  // the printer up and leaves the reminder, as it does everywhere else; other keys are
  // dropped, so that none answers a prompt not yet shown.
  bool escWhileWaiting() {
    while (auto key = platform_.terminal.waitKey(std::chrono::milliseconds(0))) {
      if (*key == keys::kEsc) leaving_ = true;
    }
    return leaving_;
  }
  // Prints empty lines.
  void emptyLines(size_t count) {
    for (size_t i = 0; i < count; ++i) send("");
  }

  // "Printer error." on the status row, until Enter or Alt-M; when the printer could not
  // be reached at all, why, on the row above the separator, until then.
  void reportPrinterError() {
    Screen& screen = platform_.screen;
    const std::string why = platform_.printer.whyUnreachable(kStatusWidth);
    if (!why.empty()) {
      screen.color(state_.appointmentColours);
      printAt(screen, kWhyRow, kStatusColumn, why);
    }
    showStatus(state_, screen,
               std::string(kPrinterErrorStart) + std::string(kEnterSymbol) +
                   std::string(kPrinterErrorEnd) + blanks(32));
    waitForOneOf(state_, platform_, {keys::kEnter, keys::kAltM});
    if (!why.empty()) {
      screen.color(state_.appointmentColours);
      printAt(screen, kWhyRow, kStatusColumn, blanks(kStatusWidth));
    }
  }

  ShellState& state_;
  Platform& platform_;
  bool leaving_ = false;  // Esc was pressed while the printer waited
  PrintRun run_;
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

void printAppointments(ShellState& state, Platform& platform) {
  showStatus(state, platform.screen,
             std::string(kAlignStart) + std::string(kEnterSymbol) + std::string(kAlignEnd));
  if (waitForOneOf(state, platform, {keys::kEnter, keys::kAltM}) == keys::kAltM) return;
  Printout(state, platform).run();
}

}  // namespace orbloft
