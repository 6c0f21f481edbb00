#include "common/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
// curses names a macro after a word the screen model uses.
#undef border

#include "common/cell_style.h"
#include "common/cp437.h"

namespace orbloft {

namespace {

// How long after an Esc a following byte still counts as part of a key sequence.
constexpr std::chrono::milliseconds kEscWait{25};

// The self-pipe that signal handlers write the signal number into; the key wait reads it.
int signalPipe[2] = {-1, -1};

// What a fatal signal needs to leave the terminal sane: the modes found at start and the
// terminal's strings that end the full-screen mode. Both are ready before any signal.
struct termios originalModes;
bool haveOriginalModes = false;
char restoreSequence[256];
size_t restoreLength = 0;

void noteSignal(int signal) {
  int saved = errno;
  auto byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

// A crash must not leave the terminal raw and blank: restore it, then die as signalled.
void restoreAndDie(int signal) {
  if (restoreLength > 0) {
    [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, restoreSequence, restoreLength);
  }
  if (haveOriginalModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &originalModes);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void appendCapability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  size_t length = std::strlen(value);
  if (restoreLength + length >= sizeof restoreSequence) return;
  std::memcpy(restoreSequence + restoreLength, value, length);
  restoreLength += length;
}

void installHandlers() {
  if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
  }
  struct sigaction note {};
  note.sa_handler = noteSignal;
  note.sa_flags = SA_RESTART;
  sigemptyset(&note.sa_mask);
  for (int signal : {SIGWINCH, SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &note, nullptr);
  struct sigaction fatal {};
  fatal.sa_handler = restoreAndDie;
  fatal.sa_flags = SA_RESETHAND;
  sigemptyset(&fatal.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    ::sigaction(signal, &fatal, nullptr);
}

// The line-drawing glyph of a CP437 byte where the locale cannot show Unicode.
chtype asciiGlyph(uint8_t c) {
  switch (c) {
    case 0xB3:
    case 0xBA:
      return ACS_VLINE;
    case 0xC4:
    case 0xCD:
      return ACS_HLINE;
    case 0xDA:
    case 0xC9:
      return ACS_ULCORNER;
    case 0xBF:
    case 0xBB:
      return ACS_URCORNER;
    case 0xC0:
    case 0xC8:
      return ACS_LLCORNER;
    case 0xD9:
    case 0xBC:
      return ACS_LRCORNER;
    case 0xC3:
    case 0xCC:
      return ACS_LTEE;
    case 0xB4:
    case 0xB9:
      return ACS_RTEE;
    case 0xC1:
    case 0xCA:
      return ACS_BTEE;
    case 0xC2:
    case 0xCB:
      return ACS_TTEE;
    case 0xC5:
    case 0xCE:
      return ACS_PLUS;
    case 0xDB:
      return ACS_BLOCK;
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return ACS_CKBOARD;
    case 0x18:
    case 0x1E:
      return ACS_UARROW;
    case 0x19:
    case 0x1F:
      return ACS_DARROW;
    case 0x1A:
    case 0x10:
      return ACS_RARROW;
    case 0x1B:
    case 0x11:
      return ACS_LARROW;
    default:
      break;
  }
  if (c >= 32 && c < 127) return c;
  return c == 0 || c == 0xFF ? ' ' : '?';
}

}  // namespace

CursesTerminal::CursesTerminal(Screen& screen) : screen_(screen) {
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  decoder_ = KeyDecoder(utf8_);
  haveOriginalModes = ::tcgetattr(STDIN_FILENO, &originalModes) == 0;
  // newterm, unlike initscr, reports a terminal it does not know instead of ending.
  if (::newterm(nullptr, stdout, stdin) == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal of type \"") +
                             (term != nullptr ? term : "") + "\"");
  }
  open_ = true;
  ::raw();
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);
  ::leaveok(stdscr, TRUE);
  ::curs_set(0);
  if (::has_colors()) {
    ::start_color();
    // Pair 0 is the terminal's own colours: the first clearing of the screen needs no
    // painting of blanks, and the notice of a terminal too small reads as the user set it.
    ::use_default_colors();
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 8 * 16 + 1;
    const int foregrounds = sixteenColours_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        short pair = colourPair(fg, bg, sixteenColours_);
        if (pair == 0) continue;  // the terminal's own colours, which cannot be set
        ::init_pair(pair, static_cast<short>(kTerminalColour[fg & 7] + (fg & 8)),
                    kTerminalColour[bg]);
      }
    }
  }
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) appendCapability(name);
  installHandlers();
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
  if (keepText) writeScreenText();
}

void CursesTerminal::takeSize(bool repaint) {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    ::resize_term(size.ws_row, size.ws_col);
  }
  lines_ = LINES;
  cols_ = COLS;
  tooSmall_ = lines_ < Screen::kRows || cols_ < Screen::kCols;
  allDrawn_ = false;
  drawnBorder_ = -1;
  if (repaint) ::clearok(curscr, TRUE);
}

void CursesTerminal::present() {
  if (released_) return;
  if (tooSmall_) {
    drawTooSmallNotice();
  } else {
    if (drawnBorder_ != screen_.border()) drawBorder();
    if (!allDrawn_ || drawnRevision_ != screen_.revision()) drawCells();
    if (screen_.cursorShown()) {
      ::leaveok(stdscr, FALSE);
      ::curs_set(1);
      move(screen_.row() - 1, screen_.col() - 1);
    } else {
      ::leaveok(stdscr, TRUE);
      ::curs_set(0);
    }
  }
  refresh();
}

void CursesTerminal::drawTooSmallNotice() {
  erase();
  std::string notice = "ORB*LOFT needs a terminal of 80x25; this one is " + std::to_string(cols_) +
                       "x" + std::to_string(lines_) + ".";
  mvaddnstr(0, 0, notice.c_str(), cols_);
  allDrawn_ = false;
  drawnBorder_ = -1;
}

void CursesTerminal::drawBorder() {
  int border = screen_.border();
  short pair = cellStyle(Cell{' ', static_cast<uint8_t>(border), static_cast<uint8_t>(border)},
                         sixteenColours_)
                   .pair;
  attrset(COLOR_PAIR(pair));
  for (int row = 0; row < lines_; ++row) {
    int from = row < Screen::kRows ? Screen::kCols : 0;
    if (from < cols_) mvhline(row, from, ' ', cols_ - from);
  }
  attrset(A_NORMAL);
  drawnBorder_ = border;
}

void CursesTerminal::drawCells() {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen_.cell(row, col);
      size_t at = static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
      if (allDrawn_ && shown_[at] == cell) continue;
      shown_[at] = cell;
      CellStyle style = cellStyle(cell, sixteenColours_);
      attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.dim ? A_DIM : A_NORMAL) |
                          (style.blink ? A_BLINK : A_NORMAL);
      short pair = style.pair;
      uint8_t ch = style.glyph;
      if (utf8_) {
        wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(ch)), L'\0'};
        cchar_t drawn;
        ::setcchar(&drawn, glyph, attributes, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &drawn);
      } else {
        mvaddch(row - 1, col - 1, asciiGlyph(ch) | attributes | COLOR_PAIR(pair));
      }
    }
  }
  allDrawn_ = true;
  drawnRevision_ = screen_.revision();
}

void CursesTerminal::handleSignals() {
  char signals[32];
  ssize_t n = ::read(signalPipe[0], signals, sizeof signals);
  for (ssize_t i = 0; i < n; ++i) {
    int signal = static_cast<unsigned char>(signals[i]);
    if (signal == SIGWINCH) {
      takeSize(true);
    } else {
      throw EndRequested{signal};
    }
  }
}

std::optional<Key> CursesTerminal::waitKey(std::chrono::milliseconds timeout) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  const bool forever = timeout.count() < 0;
  const auto deadline = steady_clock::now() + (forever ? milliseconds(0) : timeout);
  present();
  for (bool first = true;; first = false) {
    auto now = steady_clock::now();
    if (decoder_.holding() && now - lastByte_ >= kEscWait) decoder_.flush();
    if (auto key = decoder_.take()) return key;
    if (!first && !forever && now >= deadline) return std::nullopt;
    // Sleep until the deadline, a byte, a signal, or the end of the Esc wait.
    int wait = forever ? -1
                       : static_cast<int>(std::max<long>(
                             0, duration_cast<milliseconds>(deadline - now).count()));
    if (decoder_.holding()) {
      int escLeft =
          static_cast<int>(duration_cast<milliseconds>(kEscWait - (now - lastByte_)).count()) + 1;
      wait = wait < 0 ? escLeft : std::min(wait, escLeft);
    }
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    int ready = ::poll(watched, signalPipe[0] >= 0 ? 2 : 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw EndRequested{SIGHUP};
    }
    if (ready > 0 && (watched[1].revents & POLLIN)) {
      handleSignals();
      present();
    }
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char bytes[256];
      ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) throw EndRequested{SIGHUP};  // the terminal has gone away
      lastByte_ = steady_clock::now();
      decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)));
    }
  }
}

void CursesTerminal::release() {
  if (released_ || !open_) return;
  ::def_prog_mode();
  ::curs_set(1);
  ::endwin();
  released_ = true;
  writeScreenText();
}

void CursesTerminal::reclaim() {
  if (!released_) return;
  ::reset_prog_mode();
  released_ = false;
  decoder_ = KeyDecoder(utf8_);
  takeSize(true);
  present();
}

void CursesTerminal::beep() {
  ::beep();
  refresh();
}

void CursesTerminal::writeScreenText() const {
  // The terminal's own screen shows what the PC screen shows: it is cleared, and the
  // screen's text written on it.
  char* clear = tigetstr("clear");
  if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) ::putp(clear);
  std::fflush(stdout);
  int last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string text = screen_.rowText(row);
    if (text.find_first_not_of(' ') != std::string::npos) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) {
    std::string text = screen_.rowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    out += utf8_ ? cp437ToUtf8(text) : text;
    out += '\n';
  }
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace orbloft
