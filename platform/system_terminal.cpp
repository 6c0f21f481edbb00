#include "platform/system_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "common/end_request.h"
#include "common/key_decoder.h"
#include "common/mouse_keys.h"
#include "platform/exit_text.h"
#include "platform/terminal_environment.h"
#include "platform/terminal_restore.h"
#include "platform/terminal_type.h"
#include "platform/terminfo_keys.h"

namespace orbloft {

namespace {

// Every signal that would end the program is noted, and SIGWINCH, and SIGTSTP unless the
// program was started with it ignored (by a parent without job control); a hang-up is passed
// on to a command running in the foreground, so that it does not outlive the terminal.
std::vector<int> watchedSignals() {
  std::vector<int> signals = endingSignals();
  signals.push_back(SIGWINCH);
  struct sigaction stop {};
  if (::sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler == SIG_DFL) {
    signals.push_back(SIGTSTP);
  }
  return signals;
}

// The noted request to end, if any: the first of the ending signals that came.
std::optional<int> endRequest() {
  static const std::vector<int> ending = endingSignals();
  for (int signal : ending) {
    if (SignalWatch::noted(signal)) return signal;
  }
  return std::nullopt;
}

}  // namespace

SystemTerminal::SystemTerminal(Screen& screen)
    : screen_(screen), signals_(watchedSignals(), {SIGHUP}), crashGuard_(restoreTerminal) {
  // Waits that are not key waits (the lock's) end at once on the same requests.
  setEndRequestSource(endRequest);
  // The locale is not taken: drawing makes its own UTF-8, and keys are decoded by the
  // program's own reader. Only whether the terminal speaks UTF-8 is wanted of it.
  capabilities_.utf8 = localeIsUtf8();
  rememberTerminalModes();
  // A terminal that cannot place the cursor or clear would show nothing while taking keys.
  // The description is loaded as TERM is checked, and kept for drawing.
  const char* term = std::getenv("TERM");
  if (auto refusal = terminalTypeRefusal(term, loadTerminalType(term))) {
    throw std::runtime_error(*refusal);
  }
  OutputWishes wishes;
  wishes.utf8 = capabilities_.utf8;
  wishes.coloursRefused = coloursRefused(std::getenv("NO_COLOR"));
  wishes.directColourNamed = directColourNamed(std::getenv("COLORTERM"));
  wishes.mouse = mouseWanted(std::getenv("ORBLOFT_MOUSE"));
  output_.emplace(STDOUT_FILENO, wishes);
  capabilities_.colours = output_->cellColours();
  open_ = true;
  prepareTerminalRestore();
  painter_.emplace(capabilities_, *output_);
  reader_.emplace(STDIN_FILENO, capabilities_.utf8,
                  escDelayFrom(std::getenv("ESCDELAY"), KeyDecoder::kEscDelay), describedKeys());
  takeOver();
  takeSize();
}

SystemTerminal::~SystemTerminal() {
  close(false);
  // The terminal ends as the program does (runOnTerminal): the handlers are left, which
  // saves putting back some fifty of them one system call at a time.
  signals_.leaveInstalled();
  crashGuard_.leaveInstalled();
}

void SystemTerminal::close(bool keepText) {
  if (!open_) return;
  if (!released_) giveBack();
  open_ = false;
  if (keepText) writeExitText();
}

void SystemTerminal::takeOver() {
  setDrawingModes();
  // Sent with the first drawing: the screen changes once, in one write.
  output_->enter();
}

void SystemTerminal::giveBack() {
  output_->leave();
  output_->flush();
  restoreTerminalModes();
}

void SystemTerminal::takeSize() {
  struct winsize reported {};
  std::optional<TerminalSize> told;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &reported) == 0) {
    told = TerminalSize{reported.ws_row, reported.ws_col};
  }
  TerminalSize size = terminalSizeFrom(told, std::getenv("LINES"), std::getenv("COLUMNS"),
                                       output_->describedSize());
  painter_->resize(size);
}

void SystemTerminal::present() {
  if (released_) return;
  painter_->paint(screen_);
}

void SystemTerminal::actOnSignals() {
  if (auto signal = endRequest()) throw EndRequested{*signal};
  if (SignalWatch::take(SIGWINCH)) {
    takeSize();
    present();
  }
  if (SignalWatch::take(SIGTSTP) && !released_) {
    // Stopped from outside (keys send no signals here): the terminal is given back while
    // the program is stopped, and taken and drawn again when it goes on.
    giveBack();
    ::raise(SIGSTOP);
    takeOver();
    takeSize();
    present();
  }
}

std::optional<Key> SystemTerminal::waitKey(std::chrono::milliseconds timeout) {
  std::optional<KeyReader::Time> deadline;
  if (timeout.count() >= 0) deadline = std::chrono::steady_clock::now() + timeout;
  present();
  for (;;) {
    if (!mouseKeys_.empty()) {
      const Key key = mouseKeys_.front();
      mouseKeys_.pop_front();
      return key;
    }
    actOnSignals();
    KeyReader::Event event = reader_->next(deadline);
    switch (event.wake) {
      case KeyReader::Wake::kKey:
        if (const auto* report = std::get_if<MouseReport>(&event.input)) {
          takeMouse(*report);
          break;
        }
        // While the notice of a terminal too small stands, keys would act on a screen the
        // user cannot see: they are dropped, and only a resize matters, but for Ctrl-\,
        // which the notice names as the way out.
        if (painter_->tooSmall() && std::get<Key>(event.input) != keys::kQuit) break;
        return std::get<Key>(event.input);
      case KeyReader::Wake::kDeadline:
        return std::nullopt;
      case KeyReader::Wake::kHangUp:
        throw EndRequested{SIGHUP};  // the terminal has gone away
      case KeyReader::Wake::kSignal:
        break;
    }
  }
}

void SystemTerminal::takeMouse(const MouseReport& report) {
  // Only what lies on the screen is clicked; a screen the user cannot see takes nothing.
  if (painter_->tooSmall()) return;
  MouseReport onScreen = report;
  onScreen.row -= painter_->origin().row;
  onScreen.col -= painter_->origin().col;
  for (Key key : mouseKeys(screen_, onScreen)) mouseKeys_.push_back(key);
}

void SystemTerminal::release() {
  if (released_ || !open_) return;
  giveBack();
  released_ = true;
  writeExitText();
}

void SystemTerminal::reclaim() {
  if (!released_) return;
  takeOver();
  released_ = false;
  reader_->forget();
  mouseKeys_.clear();
  takeSize();
  present();
}

void SystemTerminal::beep() {
  output_->bell();
  output_->flush();
}

void SystemTerminal::writeExitText() {
  // The terminal's own screen shows what the PC screen shows: it is cleared, and the
  // screen's text written on it.
  output_->clear();
  output_->flush();
  std::fputs(exitText(screen_, capabilities_.utf8).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace orbloft
