#include "shell/print_job.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/colours.h"
#include "common/glyphs.h"
#include "shell/document_viewer.h"
#include "shell/line_input.h"
#include "shell/outcome.h"
#include "shell/print_run.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kCancelWithF2 = "COMMANDS: F2 to cancel printing. ";
inline constexpr std::string_view kCancelWithEsc = "COMMANDS: Esc to cancel printing.";
inline constexpr std::string_view kHandFeedQuestion =
    "Do you feed paper to your printer one page at a time by hand (Y/N)? ";
inline constexpr std::string_view kPageLengthQuestion =
    "If your printer prints other than 66 lines per page, enter the number: ";
inline constexpr std::string_view kAlignPromptStart =
    "Turn Printer on and align paper to top of page; Hit ";
inline constexpr std::string_view kAlignPromptEnd = " to continue...";
inline constexpr std::string_view kLoadPaperPrompt = "Load paper, then hit return to continue...";
inline constexpr std::string_view kPrinterErrorStart = "Clear printer error, then hit ";
inline constexpr std::string_view kPrinterErrorEnd = " to continue...";
inline constexpr std::string_view kFooterName = "ORB*LOFT    PAGE";

inline constexpr int kCommandLineColumn = 47;
inline constexpr int kHandFeedAnswerColumn = 69;
inline constexpr int kLoadPaperCursorColumn = 44;
inline constexpr int kPrinterErrorCursorColumn = 50;
inline constexpr int kFirstMessageRow = 3;  // the prompts take the rows after it
inline constexpr int kLastMessageRow = 24;
inline constexpr std::string_view kLineIndent = "   ";
inline constexpr std::string_view kFillerLine = " ";

// The dialogue is written in white on black whatever the appointment colours are.
inline constexpr ColourPair kPromptColours = kPlainColours;
inline constexpr int kLoadPaperCursorForeground = blinking(kWhite);

// F2 pressed while the job runs: finish the sheet and go back to the document.
struct JobCancelled {};

class PrintJob {
 public:
  PrintJob(ShellState& state, Platform& platform)
      : state_(state),
        platform_(platform),
        screen_(platform.screen),
        run_(platform.printer, [this] { return keyWhilePrinterWaits(); }) {}

  // The job from its questions to its end. However it is left (Esc, an end of the program),
  // the printer's job is ended first.
  void run(std::string_view documentName) {
    try {
      print(documentName);
    } catch (...) {
      run_.leave(std::current_exception());
    }
  }

 private:
  void print(std::string_view documentName) {
    screen_.clearIn(state_.appointmentColours);
    showCommandLine(kCancelWithF2);
    try {
      askQuestions();
      // A document that cannot be read whole (the viewer says so) prints nothing.
      auto document = platform_.files.read(documentName, kDocumentLimits);
      if (!document || document->pastLimit()) document.emplace();
      const std::vector<std::string>& lines = document->lines;
      if (handFeed_) loadPaperPrompt();
      for (const auto& line : lines) {
        pollForCancel();
        if (send(std::string(kLineIndent) + line)) {
          printedAny_ = true;
          ++linesOnPage_;
        }
        if (linesOnPage_ >= textLinesPerSheet()) {
          footer();
          if (handFeed_) loadPaperPrompt();
        }
      }
    } catch (const JobCancelled&) {
    }
    finish();
  }

  int textLinesPerSheet() const { return pageLength_ - kFooterLines; }

  void useColours(ColourPair pair) { screen_.color(pair); }
  void write(int row, int column, std::string_view text) {
    screen_.locate(row, column);
    screen_.print(text);
  }

  // Row 25 in the high-intensity form of the appointment foreground.
  void showCommandLine(std::string_view text) {
    screen_.color(bright(state_.appointmentColours.fg), state_.appointmentColours.bg);
    write(Screen::kRows, kCommandLineColumn, text);
  }

  // The blinking underscore where an answer is awaited.
  void showCursor(int row, int column) {
    screen_.color(blinkingBright(state_.appointmentColours.fg), kPromptColours.bg);
    write(row, column, "_");
    useColours(kPromptColours);
  }

  // The next key. F2 cancels the job until the job is being finished; F1, which started
  // the job, does nothing while it runs.
  Key nextKey() {
    for (;;) {
      auto key = platform_.terminal.waitKey(Terminal::kForever);
      if (!key || *key == keys::f(1)) continue;
      if (*key == keys::f(2) && !finishing_) throw JobCancelled{};
      return *key;
    }
  }

  // Between printed lines: F2 cancels; other keys pressed while the printer works are
  // dropped, so that none of them answers a prompt the user has not seen yet.
  void pollForCancel() {
    while (auto key = platform_.terminal.waitKey(std::chrono::milliseconds(0))) {
      if (*key == keys::f(2)) throw JobCancelled{};
    }
  }

  // While the printer waits for a device or spooler that takes no data, or for the
  // spooler's end: F2 (cancel) and Esc (leave, as at the printer-error prompt that would
  // come next) give the wait up; other keys are dropped. What the keys mean is acted on
  // once the printer has returned (actOnKeyWhileWaiting).
  bool keyWhilePrinterWaits() {
    while (auto key = platform_.terminal.waitKey(std::chrono::milliseconds(0))) {
      if (*key == keys::f(2) || *key == keys::kEsc) {
        keyWhileWaiting_ = *key;
        return true;
      }
    }
    return false;
  }

  // After a printer call that failed: Esc pressed meanwhile leaves the viewer, F2 cancels
  // the job.
  void actOnKeyWhileWaiting() {
    auto key = std::exchange(keyWhileWaiting_, std::nullopt);
    if (key == keys::kEsc) throw BackToMenu{};
    if (key == keys::f(2)) {
      printerStuck_ = true;
      throw JobCancelled{};
    }
  }

  // Waits for Enter; Esc leaves the viewer without printing more.
  void waitForEnter() {
    for (;;) {
      Key key = nextKey();
      if (key == keys::kEsc) throw BackToMenu{};
      if (key == keys::kEnter) return;
    }
  }

  void askQuestions() {
    useColours(kPromptColours);
    write(1, 1, kHandFeedQuestion);
    showCursor(1, kHandFeedAnswerColumn);
    Key answer = nextKey();
    if (answer == keys::kEsc) throw BackToMenu{};
    handFeed_ = answer == Key::character('Y') || answer == Key::character('y');
    linesOnPage_ = 0;
    write(1, kHandFeedAnswerColumn, handFeed_ ? "Y" : "N");

    write(2, 1, kPageLengthQuestion);
    pageLength_ = pageLengthFromAnswer(readAnswer());

    write(
        3, 1,
        std::string(kAlignPromptStart) + std::string(kEnterSymbol) + std::string(kAlignPromptEnd));
    waitForEnter();
  }

  // The answer typed at the cursor with echo, on its row short of the last column; Esc
  // leaves the viewer.
  std::string readAnswer() {
    EchoedLine answer(screen_, roomOnRow(screen_));
    for (;;) {
      Key key = nextKey();
      if (key == keys::kEsc) throw BackToMenu{};
      if (answer.take(key)) return answer.text();
    }
  }

  // The row of the next prompt, from row 4 down; once row 24 has been used, the rows
  // scroll up one and the prompt takes row 24 again.
  int nextMessageRow() {
    if (messageRow_ < kLastMessageRow) return ++messageRow_;
    useColours(state_.appointmentColours);
    screen_.locate(kLastMessageRow, 1);
    screen_.printLine();
    return messageRow_;
  }

  void loadPaperPrompt() {
    const int row = nextMessageRow();
    linesOnPage_ = 0;
    useColours(kPromptColours);
    write(row, 1, kLoadPaperPrompt);
    screen_.color(kLoadPaperCursorForeground, kPromptColours.bg);
    write(row, kLoadPaperCursorColumn, "_");
    useColours(kPromptColours);
    waitForEnter();
    write(row, kLoadPaperCursorColumn, " ");
  }

  // The first time in the job that the printer cannot be reached at all, why, on a row of
  // its own above the prompt.
  void sayWhyUnreachable() {
    const std::string why = platform_.printer.whyUnreachable(Screen::kCols - 1);
    if (why.empty() || saidWhy_) return;
    saidWhy_ = true;
    const int row = nextMessageRow();
    useColours(kPromptColours);
    write(row, 1, why);
  }

  // After it, printing goes on with the next line; the one that failed is not sent again.
  void printerErrorPrompt() {
    sayWhyUnreachable();
    const int row = nextMessageRow();
    useColours(kPromptColours);
    write(row, 1,
          std::string(kPrinterErrorStart) + std::string(kEnterSymbol) +
              std::string(kPrinterErrorEnd));
    showCommandLine(kCancelWithEsc);
    showCursor(row, kPrinterErrorCursorColumn);
    Key key = nextKey();
    if (key == keys::kEsc) throw BackToMenu{};
    showCommandLine(kCancelWithF2);
    useColours(kPromptColours);
    write(row, kPrinterErrorCursorColumn, " ");
  }

  // Sends one line; a failure is reported with the printer-error prompt.
  bool send(std::string_view line) {
    if (run_.line(line)) return true;
    actOnKeyWhileWaiting();
    printerErrorPrompt();
    return false;
  }

  // Nine lines, the page number on the third; a sheet ends with it.
  void footer() {
    linesOnPage_ = 0;
    if (!printedAny_) return;
    const std::string number =
        blanks(30) + std::string(kFooterName) + " " + std::to_string(pageNumber_) + " ";
    for (int line = 1; line <= kFooterLines; ++line) {
      send(line == 3 ? std::string_view(number) : kFillerLine);
    }
    ++pageNumber_;
  }

  // The last sheet is filled up to its footer, then the printer gets the end of the job.
  // A spooler that refuses the job is reported with the printer-error prompt.
  // A printer that was given up with F2 while it took no data does not get the rest of the
  // sheet; F2 while it holds up the filling gives the filling up.
  void finish() {
    finishing_ = true;
    try {
      if (printedAny_ && !printerStuck_) {
        while (linesOnPage_ < textLinesPerSheet()) {
          if (send(kFillerLine)) ++linesOnPage_;
        }
        footer();
      }
    } catch (const JobCancelled&) {
    }
    const bool ended = run_.end();
    try {
      actOnKeyWhileWaiting();
    } catch (const JobCancelled&) {
      return;  // the user gave up waiting for the spooler: nothing to report
    }
    if (!ended) printerErrorPrompt();
  }

  ShellState& state_;
  Platform& platform_;
  Screen& screen_;
  bool handFeed_ = false;
  int pageLength_ = kDefaultPageLength;
  int pageNumber_ = 1;
  int linesOnPage_ = 0;
  bool printedAny_ = false;
  int messageRow_ = kFirstMessageRow;
  bool finishing_ = false;
  bool printerStuck_ = false;
  bool saidWhy_ = false;  // why the printer cannot be reached has been said in this job
  std::optional<Key> keyWhileWaiting_;  // F2 or Esc, pressed while the printer waited
  // The printer gets the end of its job whichever way the job ends.
  PrintRun run_;
};

}  // namespace

int pageLengthFromAnswer(std::string_view answer) {
  size_t at = answer.find_first_not_of(' ');
  if (at == std::string_view::npos) return kDefaultPageLength;
  int value = 0;
  bool anyDigit = false;
  for (; at < answer.size() && answer[at] >= '0' && answer[at] <= '9'; ++at) {
    anyDigit = true;
    if (value <= 1000) value = value * 10 + (answer[at] - '0');
  }
  if (!anyDigit || value < 10 || value > 500) return kDefaultPageLength;
  return value;
}

void printDocument(ShellState& state, Platform& platform, std::string_view documentName) {
  PrintJob job(state, platform);
  job.run(documentName);
}

}  // namespace orbloft
