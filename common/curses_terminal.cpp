#include "common/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "common/colour_pairs.h"
#include "common/exit_text.h"
#include "common/terminal_environment.h"
#include "common/terminal_restore.h"
#include "common/terminal_type.h"

namespace orbloft {

namespace {

// Every signal that would end the program is noted, and SIGWINCH; a hang-up is passed on
// to a command running in the foreground, so that it does not outlive the terminal.
std::vector<int> watchedSignals() {
  std::vector<int> signals = endingSignals();
  signals.push_back(SIGWINCH);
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

CursesTerminal::CursesTerminal(Screen& screen)
    : screen_(screen), signals_(watchedSignals(), {SIGHUP}), crashGuard_(restoreTerminal) {
  std::setlocale(LC_ALL, "");
  capabilities_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  rememberTerminalModes();
  // The size comes from the terminal itself (takeSize), never from a LINES or COLUMNS that
  // curses would trust whatever it says. Curses asks the terminal too: without that it would
  // take the size from the terminal's description, and refuse a type that has none (linux).
  ::use_env(FALSE);
  ::use_tioctl(TRUE);
  // A terminal that cannot place the cursor or clear would show nothing while taking keys.
  const char* term = std::getenv("TERM");
  if (auto refusal = terminalTypeRefusal(term, lookUpTerminalType(term))) {
    throw std::runtime_error(*refusal);
  }
  // newterm, unlike initscr, reports a terminal it does not know instead of ending.
  if (::newterm(nullptr, stdout, stdin) == nullptr) {
    throw std::runtime_error(std::string("cannot use the terminal of type \"") +
                             (term != nullptr ? term : "") + "\"");
  }
  open_ = true;
  prepareTerminalRestore();
  ::raw();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);
  ::leaveok(stdscr, TRUE);
  ::curs_set(0);
  setUpColourPairs(capabilities_);
  painter_.emplace(capabilities_);
  reader_.emplace(STDIN_FILENO, capabilities_.utf8,
                  escDelayFrom(std::getenv("ESCDELAY"), KeyDecoder::kEscDelay));
  takeSize(false);
}

CursesTerminal::~CursesTerminal() {
  close(false);
}

void CursesTerminal::close(bool keepText) {
  if (!open_) return;
  if (!released_) {
    ::curs_set(1);
    ::endwin();
  }
  open_ = false;
  if (keepText) writeExitText();
}

void CursesTerminal::takeSize(bool repaint) {
  struct winsize reported {};
  std::optional<TerminalSize> told;
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &reported) == 0) {
    told = TerminalSize{reported.ws_row, reported.ws_col};
  }
  TerminalSize size =
      terminalSizeFrom(told, std::getenv("LINES"), std::getenv("COLUMNS"), {LINES, COLS});
  ::resize_term(size.lines, size.cols);
  painter_->resize(size);
  if (repaint) ::clearok(curscr, TRUE);
}

void CursesTerminal::present() {
  if (released_) return;
  painter_->paint(screen_);
  refresh();
}

void CursesTerminal::actOnSignals() {
  if (auto signal = endRequest()) throw EndRequested{*signal};
  if (SignalWatch::take(SIGWINCH)) {
    takeSize(true);
    present();
  }
}

std::optional<Key> CursesTerminal::waitKey(std::chrono::milliseconds timeout) {
  std::optional<KeyReader::Time> deadline;
  if (timeout.count() >= 0) deadline = std::chrono::steady_clock::now() + timeout;
  present();
  for (;;) {
    actOnSignals();
    KeyReader::Event event = reader_->next(deadline);
    switch (event.wake) {
      case KeyReader::Wake::kKey:
        // While the notice of a terminal too small stands, keys would act on a screen the
        // user cannot see: they are dropped, and only a resize matters.
        if (painter_->tooSmall()) break;
        return event.key;
      case KeyReader::Wake::kDeadline:
        return std::nullopt;
      case KeyReader::Wake::kHangUp:
        throw EndRequested{SIGHUP};  // the terminal has gone away
      case KeyReader::Wake::kSignal:
        break;
    }
  }
}

void CursesTerminal::release() {
  if (released_ || !open_) return;
  ::def_prog_mode();
  ::curs_set(1);
  ::endwin();
  released_ = true;
  writeExitText();
}

void CursesTerminal::reclaim() {
  if (!released_) return;
  ::reset_prog_mode();
  released_ = false;
  reader_->forget();
  takeSize(true);
  present();
}

void CursesTerminal::beep() {
  ::beep();
  refresh();
}

void CursesTerminal::writeExitText() const {
  // The terminal's own screen shows what the PC screen shows: it is cleared, and the
  // screen's text written on it.
  std::string clear = terminfoString("clear");
  if (!clear.empty()) ::putp(clear.c_str());
  std::fflush(stdout);
  std::fputs(exitText(screen_, capabilities_.utf8).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace orbloft
