#include "shell/print_job.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/blinking_cursor.h"
#include "common/click_labels.h"
#include "common/colours.h"
#include "common/decimal.h"
#include "common/glyphs.h"
#include "shell/line_input.h"
#include "shell/outcome.h"
#include "shell/pagination.h"
#include "shell/printer_keys.h"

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
// The load-paper prompt's underscore blinks in white, not in the bright form of a cursor.
inline constexpr ColourPair kLoadPaperCursorColours{blinking(kWhite), kBlack};

// The answers to the print questions.
struct PrintAnswers {
  bool handFeed = false;
  int pageLength = kDefaultPageLength;
};

// How an answered prompt, or a line sent, goes on.
enum class Went {
  kOn,         // printing goes on (the line that failed is not sent again)
  kCancelled,  // F2: the document ends here, the sheet is finished
  kLeft,       // the job is left (Esc, Ctrl-\): the keys say how
};

// The instructions on sheets of `pageLength` lines: the text lines, nine footer lines with
// the page number, the last sheet filled up to its footer; a sheet is ended as soon as it
// is full; a job that printed no line prints nothing; hand-fed paper is asked for before
// every sheet.
SheetLayout instructionsLayout(const PrintAnswers& answers) {
  const size_t textLines = static_cast<size_t>(answers.pageLength) - kFooterLines;
  return {.bodyLines = textLines,
          .footerLines = kFooterLines,
          .lastSheetBodyLines = textLines,
          .lastFooterLines = kFooterLines,
          .fullSheetEndsAtOnce = true,
          .nothingWithoutBody = true,
          .feedPoints = answers.handFeed ? FeedPoints::kBeforeEverySheet : FeedPoints::kNone};
}

// Where the finishing of a printout begins: its first filler, past which F2 no longer
// cancels (there is nothing left to cut short).
size_t finishingStart(const std::vector<PrintoutStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == PrintoutStep::Kind::kFiller) return i;
  }
  return steps.size();
}

class PrintJob {
 public:
  PrintJob(ShellState& state, Platform& platform)
      : state_(state),
        platform_(platform),
        screen_(platform.screen),
        keys_(platform.printer, platform.terminal) {}

  // The job from its questions to its end: kBack when it ended or was cancelled with F2,
  // else the way out taken (Esc, Ctrl-\). However the job is left, an end of the program
  // included, the printer's job is ended first.
  Outcome run(std::string_view documentName) {
    try {
      screen_.clearIn(state_.appointmentColours);
      showCommandLine(kCancelWithF2);
      if (auto answers = askQuestions()) {
        // A document that cannot be read whole (the viewer says so) prints nothing.
        auto document = platform_.files.read(documentName, kDocumentLimits);
        if (!document || document->pastLimit()) document.emplace();
        printLines(document->lines, *answers);
      }
      return endJob();
    } catch (...) {  // an end of the program: the job is ended on the way
      if (!jobEnded_) platform_.printer.endJob();
      throw;
    }
  }

 private:
  // The document's lines as the pagination lays them out, the prompts between them. A line
  // that fails is not counted: the rest is laid out anew from its place. F2 ends the
  // document where it is pressed: the rest is laid out anew without lines. A way out taken
  // at a prompt or while the printer waited ends the printing where it stands.
  void printLines(const std::vector<std::string>& lines, const PrintAnswers& answers) {
    const SheetLayout layout = instructionsLayout(answers);
    std::vector<PrintoutStep> steps = paginate(layout, lines.size());
    size_t first = 0;  // the document line that the steps' body line 0 stands for
    bool cancelled = false;
    size_t finishing = finishingStart(steps);
    auto layOutAgain = [&](size_t from, const SheetPosition& at) {
      first = from;
      steps = paginate(layout, lines.size() - from, at);
      finishing = finishingStart(steps);
    };
    for (size_t i = 0; i < steps.size();) {
      const PrintoutStep step = steps[i];
      const bool cancellable = i < finishing;
      Went went = Went::kOn;
      switch (step.kind) {
        case PrintoutStep::Kind::kFeed:
          went = loadPaperPrompt(cancellable);
          break;
        case PrintoutStep::Kind::kBody: {
          keys_.readPressed();
          if (keys_.left()) return;
          if (cancelled || keys_.takeF2()) {
            layOutAgain(lines.size(), step.at);
            cancelled = false;
            i = 0;
            continue;
          }
          const size_t line = first + step.line;
          if (keys_.line(std::string(kLineIndent) + lines[line])) break;
          went = afterFailure(cancellable);
          if (went == Went::kLeft) return;
          layOutAgain(went == Went::kCancelled ? lines.size() : line + 1, step.at);
          i = 0;
          continue;
        }
        case PrintoutStep::Kind::kFiller:
          if (keys_.line(kFillerLine)) break;
          if (afterFailure(false) == Went::kLeft) return;
          layOutAgain(lines.size(), step.at);
          i = 0;
          continue;
        case PrintoutStep::Kind::kFooter:
          if (keys_.line(footerLine(step))) break;
          went = afterFailure(cancellable);
          break;
        case PrintoutStep::Kind::kHeader:
          break;
      }
      if (went == Went::kLeft) return;
      if (went == Went::kCancelled) cancelled = true;
      ++i;
    }
  }

  // The page number stands on the footer's third line; the others hold one blank.
  static std::string footerLine(const PrintoutStep& step) {
    if (step.line != 2) return std::string(kFillerLine);
    return blanks(30) + std::string(kFooterName) + " " + std::to_string(step.at.sheet) + " ";
  }

  // The printer gets the end of its job, and the job's outcome is returned. A spooler that
  // refuses the job, or has not ended 10 seconds after it, is reported with the
  // printer-error prompt, unless the job is being left.
  Outcome endJob() {
    jobEnded_ = true;
    const bool ended = keys_.endJob();
    if (!ended && !keys_.left()) printerErrorPrompt(false);
    return keys_.left().value_or(Outcome::kBack);
  }

  // A line of the dialogue, in its colours.
  void say(int row, int column, std::string_view text) {
    screen_.printAt(row, column, text, kPromptColours);
  }

  // Row 25 in the high-intensity form of the appointment foreground.
  void showCommandLine(std::string_view text) {
    screen_.printAt(Screen::kRows, kCommandLineColumn, text,
                    {bright(state_.appointmentColours.fg), state_.appointmentColours.bg});
    clickableKeyNames(screen_, Screen::kRows, kCommandLineColumn);
  }

  // The blinking cursor where an answer is awaited: the appointment foreground's, on the
  // dialogue's background.
  void showCursor(int row, int column) {
    drawBlinkingCursor(screen_, row, column, {state_.appointmentColours.fg, kPromptColours.bg});
  }

  // The next key; F1, which started the job, does nothing while it runs. A way out (Esc,
  // Ctrl-\) at any question or prompt leaves the job: the keys keep how.
  Key nextKey() {
    for (;;) {
      auto key = platform_.terminal.waitKey(Terminal::kForever);
      if (!key || *key == keys::f(1)) continue;
      if (auto out = wayOut(*key)) keys_.leaving(*out);
      return *key;
    }
  }

  // After a line that the printer did not take: the printer-error prompt, unless a way out
  // was taken while it waited.
  Went afterFailure(bool cancellable) {
    if (keys_.left()) return Went::kLeft;
    return printerErrorPrompt(cancellable);
  }

  // The questions, each answered in turn; nothing when F2 cancels the job at one of them, or
  // the job is left there.
  std::optional<PrintAnswers> askQuestions() {
    PrintAnswers answers;
    say(1, 1, kHandFeedQuestion);
    showCursor(1, kHandFeedAnswerColumn);
    clickableAnswers(screen_, 1);
    Key answer = nextKey();
    if (keys_.left() || answer == keys::f(2)) return std::nullopt;
    answers.handFeed = answer == Key::character('Y') || answer == Key::character('y');
    say(1, kHandFeedAnswerColumn, answers.handFeed ? "Y" : "N");

    say(2, 1, kPageLengthQuestion);
    auto typed = readAnswer();
    if (!typed) return std::nullopt;
    answers.pageLength = pageLengthFromAnswer(*typed);

    say(3, 1, aroundEnter(kAlignPromptStart, kAlignPromptEnd));
    for (;;) {
      Key key = nextKey();
      if (keys_.left() || key == keys::f(2)) return std::nullopt;
      if (key == keys::kEnter) return answers;
    }
  }

  // The answer typed at the cursor with echo, on its row short of the last column; nothing
  // when F2 cancels the job or it is left.
  std::optional<std::string> readAnswer() {
    screen_.color(kPromptColours);  // the echo's
    EchoedLine answer(screen_, roomOnRow(screen_));
    for (;;) {
      Key key = nextKey();
      if (keys_.left() || key == keys::f(2)) return std::nullopt;
      if (answer.take(key)) return answer.text();
    }
  }

  // The row of the next prompt, from row 4 down; once row 24 has been used, the rows
  // scroll up one and the prompt takes row 24 again.
  int nextMessageRow() {
    if (messageRow_ < kLastMessageRow) return ++messageRow_;
    screen_.color(state_.appointmentColours);
    screen_.locate(kLastMessageRow, 1);
    screen_.printLine();
    return messageRow_;
  }

  // Waits for Enter, or F2 where it cancels.
  Went loadPaperPrompt(bool cancellable) {
    const int row = nextMessageRow();
    say(row, 1, kLoadPaperPrompt);
    screen_.printAt(row, kLoadPaperCursorColumn, "_", kLoadPaperCursorColours);
    for (;;) {
      Key key = nextKey();
      if (keys_.left()) return Went::kLeft;
      if (key == keys::f(2) && cancellable) return Went::kCancelled;
      if (key == keys::kEnter) break;
    }
    say(row, kLoadPaperCursorColumn, " ");
    return Went::kOn;
  }

  // The first time in the job that the printer cannot be reached at all, why, on a row of
  // its own above the prompt.
  void sayWhyUnreachable() {
    const std::string why = platform_.printer.whyUnreachable(Screen::kCols - 1);
    if (why.empty() || saidWhy_) return;
    saidWhy_ = true;
    const int row = nextMessageRow();
    say(row, 1, why);
  }

  // Any key goes on, F2 cancelling where it does.
  Went printerErrorPrompt(bool cancellable) {
    sayWhyUnreachable();
    const int row = nextMessageRow();
    say(row, 1, aroundEnter(kPrinterErrorStart, kPrinterErrorEnd));
    showCommandLine(kCancelWithEsc);
    showCursor(row, kPrinterErrorCursorColumn);
    Key key = nextKey();
    if (keys_.left()) return Went::kLeft;
    showCommandLine(kCancelWithF2);
    say(row, kPrinterErrorCursorColumn, " ");
    return key == keys::f(2) && cancellable ? Went::kCancelled : Went::kOn;
  }

  ShellState& state_;
  Platform& platform_;
  Screen& screen_;
  int messageRow_ = kFirstMessageRow;  // the row of the last prompt
  bool saidWhy_ = false;               // why the printer cannot be reached has been said
  bool jobEnded_ = false;              // the printer has been given the end of the job
  // The keys while the printer works, and how they leave the job.
  PrinterKeys keys_;
};

}  // namespace

int pageLengthFromAnswer(std::string_view answer) {
  // Blanks before the number, which ends at the first other character; a large number is
  // held at 1000, as much out of range as it is.
  constexpr DecimalRules kAnswerRules{.blanks = DecimalRules::Blanks::kLeading,
                                      .other = DecimalRules::Other::kEnds,
                                      .none = std::nullopt,
                                      .most = 1000,
                                      .clamp = true};
  const auto value = readDecimal(answer, kAnswerRules);
  if (!value || *value < 10 || *value > 500) return kDefaultPageLength;
  return static_cast<int>(*value);
}

Outcome printDocument(ShellState& state, Platform& platform, std::string_view documentName) {
  PrintJob job(state, platform);
  return job.run(documentName);
}

}  // namespace orbloft
