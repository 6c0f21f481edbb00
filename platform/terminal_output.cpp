#include "platform/terminal_output.h"

#include <curses.h>
#include <poll.h>
#include <termcap.h>  // tputs, without the macros that term.h names after every capability
#include <unistd.h>
// curses names a macro after a word of the output.
#undef clear

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "common/cp437.h"
#include "common/utf8.h"
#include "platform/line_drawing.h"
#include "platform/pc_palette.h"
#include "platform/terminfo.h"

namespace orbloft {

namespace {

using terminfo::flag;
using terminfo::number;
// A string of the loaded description, or nullptr when it has none.
const char* capability(const char* name) {
  return terminfo::string(name);
}

// The bits of the attributes in the description's list of those that colours rule out (ncv).
constexpr int kNoColourBlink = 8;
constexpr int kNoColourDim = 16;
constexpr int kNoColourBold = 32;

// Appends the digits of a number, as tparm's %d writes it.
void appendDecimal(std::string& out, int number) {
  char digits[16];
  const auto made = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, made.ptr);
}

// Where tputs puts what it makes: it takes a function of one character and no context.
std::string* tputsTarget = nullptr;
int appendToTarget(int c) {
  tputsTarget->push_back(static_cast<char>(c));
  return c;
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, const OutputWishes& wishes)
    : fd_(fd),
      utf8_(wishes.utf8),
      strings_{capability("smcup"),
               capability("rmcup"),
               capability("enacs"),
               capability("smacs"),
               capability("rmacs"),
               capability("sgr0"),
               capability("op"),
               capability("bold"),
               capability("dim"),
               capability("blink"),
               capability("rev"),
               capability("rmam"),
               capability("smam"),
               capability("smir"),
               capability("rmir"),
               capability("ich1"),
               capability("ich"),
               capability("clear"),
               capability("cup"),
               capability("civis"),
               capability("cnorm"),
               capability("bel"),
               capability("flash"),
               nullptr,
               nullptr} {
  ansiColours_ = capability("setaf") != nullptr && capability("setab") != nullptr;
  strings_.foreground = capability(ansiColours_ ? "setaf" : "setf");
  strings_.background = capability(ansiColours_ ? "setab" : "setb");
  coloured_ = !wishes.coloursRefused && number("colors") > 0 && number("pairs") > 0 &&
              strings_.foreground != nullptr && strings_.background != nullptr;
  // Bright foregrounds are colours of their own where there are sixteen, and pairs enough for
  // every foreground on every background.
  const bool sixteen = coloured_ && number("colors") >= 16 && number("pairs") >= 8 * 16 + 1;
  cellColours_ = !coloured_ ? CellColours::kNone
                 : sixteen  ? CellColours::kSixteen
                            : CellColours::kEight;
  // A terminal of 24-bit colours gets the PC's own; one of 256 the nearest of those that
  // are the same on every terminal, since the first sixteen follow the terminal's theme.
  const bool direct = wishes.directColourNamed || flag("RGB") || flag("Tc");
  if (coloured_ && ansiColours_ && direct) {
    colourValues_ = ColourValues::kDirect;
    cellColours_ = CellColours::kSixteen;
  } else if (sixteen && ansiColours_ && number("colors") >= 256) {
    colourValues_ = ColourValues::kNearestOf256;
  }
  noColourVideo_ = number("ncv");
  blinks_ = strings_.blink != nullptr && !(coloured_ && (noColourVideo_ & kNoColourBlink) != 0);
  if (wishes.mouse) mouse_ = describedMouseReporting();
  // With automatic margins, drawing the last cell moves the cursor past the screen's end and
  // scrolls it, unless the terminal keeps the cursor there until the next character (xenl).
  scrollsAtLastCell_ = flag("am") && !flag("xenl");
  // Nearly every terminal places the cursor by the ANSI string, which is worked out here.
  ansiCursor_ = strings_.moveCursor != nullptr &&
                std::strcmp(strings_.moveCursor, "\x1B[%i%p1%d;%p2%dH") == 0;
  makeGlyphs();
  buffer_.reserve(8192);  // a whole screen's drawing without growing
}

void TerminalOutput::makeGlyphs() {
  // The terminal's character for each letter of the line-drawing set (acsc).
  std::array<char, 128> lineDrawingSet{};
  if (const char* pairs = capability("acsc");
      pairs != nullptr && strings_.lineDrawingOn != nullptr && strings_.lineDrawingOff != nullptr) {
    for (; pairs[0] != '\0' && pairs[1] != '\0'; pairs += 2) {
      auto letter = static_cast<unsigned char>(pairs[0]);
      if (letter < lineDrawingSet.size()) lineDrawingSet[letter] = pairs[1];
    }
  }
  for (size_t byte = 0; byte < glyphs_.size(); ++byte) {
    Glyph& glyph = glyphs_[byte];
    FallbackGlyph fallback = fallbackGlyph(static_cast<uint8_t>(byte));
    const char drawn = lineDrawingSet[static_cast<uint8_t>(fallback.lineDrawing)];
    glyph.lineDrawing = fallback.lineDrawing != 0 && drawn != 0;
    glyph.bytes[0] = glyph.lineDrawing ? drawn : fallback.ascii;
    glyph.length = 1;
  }
}

TerminalSize TerminalOutput::describedSize() const {
  return {number("lines"), number("cols")};
}

void TerminalOutput::enter() {
  put(strings_.enterScreen);
  if (!utf8_) put(strings_.enableLineDrawing);
  if (mouse_) buffer_ += mouse_->on;
  drawing_.reset();
  byteLook_.reset();
  row_.reset();
  col_.reset();
  cursorShown_.reset();
  showCursor(false);
}

void TerminalOutput::leave() {
  if (mouse_) buffer_ += mouse_->off;
  setPlain();
  showCursor(true);
  // A terminal without an alternate screen keeps what was drawn: what follows goes below it.
  moveTo(size_.lines - 1, 0);
  put(strings_.leaveScreen);
  drawing_.reset();
  byteLook_.reset();
  row_.reset();
  col_.reset();
}

void TerminalOutput::clear() {
  setPlain();
  put(strings_.clear);
  beforeLastCell_.reset();
  row_ = 0;
  col_ = 0;
}

void TerminalOutput::placeCursor(int row, int col) {
  if (ansiCursor_) {
    // What tparm makes of the ANSI string: ESC [ row ; column H, counted from 1.
    buffer_ += "\x1B[";
    appendDecimal(buffer_, row + 1);
    buffer_ += ';';
    appendDecimal(buffer_, col + 1);
    buffer_ += 'H';
  } else {
    put(::tiparm(strings_.moveCursor, row, col));
  }
  row_ = row;
  col_ = col;
}

void TerminalOutput::draw(const CellStyle& style) {
  const int width = cellWidth(style.glyph) == 2 ? 2 : 1;
  if (row_ == size_.lines - 1 && col_ == size_.cols - 2) beforeLastCell_ = style;
  if (row_ == size_.lines - 1 && col_ == size_.cols - width && scrollsAtLastCell_) {
    drawLastCell(style);
  } else {
    send(style);
  }
  // At the right margin the terminal either waits there or has gone on: not known.
  if (col_ && (*col_ += width) >= size_.cols) col_.reset();
}

bool TerminalOutput::sendsAsBytes(const CellStyle& look) const {
  if (!byteLook_ || !col_ || !row_ || *row_ == size_.lines - 1) return false;
  const CellStyle& drawn = *byteLook_;
  return look.pair == drawn.pair && look.bold == drawn.bold && look.dim == drawn.dim &&
         look.blink == drawn.blink && look.reverse == drawn.reverse;
}

void TerminalOutput::drawRun(const CellLook& look, const Cell* cells, size_t count, int row,
                             int col) {
  const auto isByte = [](const Cell& cell) {
    return cell.ch >= 0x20 && cell.ch < 0x7F && cell.mark == 0;
  };
  size_t i = 0;
  while (i < count) {
    if (cells[i].ch == Cell::kRightHalf) {
      ++i;
      continue;
    }
    moveTo(row, col + static_cast<int>(i));
    if (look.showsCharacter && sendsAsBytes(look.blank) && isByte(cells[i])) {
      // A stretch of printable ASCII goes as its bytes, as far as the terminal's last column.
      const size_t most = std::min(count - i, static_cast<size_t>(size_.cols - *col_));
      char bytes[256];
      size_t n = 0;
      while (n < most && n < sizeof bytes && isByte(cells[i + n])) {
        bytes[n] = static_cast<char>(cells[i + n].ch);
        ++n;
      }
      buffer_.append(bytes, n);
      if ((*col_ += static_cast<int>(n)) >= size_.cols) col_.reset();
      i += n;
      continue;
    }
    draw(styleIn(look, cells[i]));
    ++i;
  }
}

void TerminalOutput::drawLastCell(const CellStyle& style) {
  // Where the margins can be turned off, the cell is drawn with them off. Else it is drawn
  // one column to the left and pushed into place by inserting the cell that belongs there,
  // as curses does; a terminal that can do neither keeps its last cell as it is.
  if (strings_.marginsOff != nullptr && strings_.marginsOn != nullptr) {
    put(strings_.marginsOff);
    send(style);
    put(strings_.marginsOn);
    return;
  }
  // A wide character in the last two cells: the cell before the last gets a blank, and the
  // last keeps what it has.
  if (cellWidth(style.glyph) == 2) {
    CellStyle blank = style;
    blank.glyph = ' ';
    blank.mark = 0;
    send(blank);
    return;
  }
  const bool inserts = (strings_.insertOn != nullptr && strings_.insertOff != nullptr) ||
                       strings_.insertOne != nullptr || strings_.insertSome != nullptr;
  if (!inserts || !beforeLastCell_ || size_.cols < 2) return;
  moveTo(size_.lines - 1, size_.cols - 2);
  send(style);
  row_ = size_.lines - 1;
  col_.reset();
  moveTo(size_.lines - 1, size_.cols - 2);
  if (strings_.insertOn != nullptr && strings_.insertOff != nullptr) {
    put(strings_.insertOn);
    send(*beforeLastCell_);
    put(strings_.insertOff);
  } else {
    put(strings_.insertOne != nullptr ? strings_.insertOne : ::tiparm(strings_.insertSome, 1));
    send(*beforeLastCell_);
  }
}

void TerminalOutput::send(const CellStyle& style) {
  CellStyle look = style;
  look.glyph = 0;
  look.mark = 0;
  if (lastStyle_ != look) {
    lastDrawing_ = drawingOf(look);
    lastStyle_ = look;
  }
  // A control code never reaches the terminal: it is drawn as the PC's glyph for it.
  const char32_t shown = style.glyph < 32 || style.glyph == 127
                             ? cp437ToUnicode(static_cast<uint8_t>(style.glyph))
                             : style.glyph;
  Drawing wanted = lastDrawing_;
  if (utf8_) {
    if (drawing_ != wanted) setDrawing(wanted);
    byteLook_ = look;
    appendUtf8(buffer_, shown);
    if (style.mark != 0) appendUtf8(buffer_, style.mark);
    return;
  }
  // Without Unicode, the PC's characters by their stand-ins; any other as '?', and a wide
  // one as '?' and a blank, so that it keeps its two cells.
  static constexpr Glyph kUnknown{{'?'}, 1, false};
  const auto byte =
      shown < 0x80 ? std::optional<uint8_t>(static_cast<uint8_t>(shown)) : unicodeToCp437(shown);
  const Glyph& glyph = byte ? glyphs_[*byte] : kUnknown;
  wanted.lineDrawing = glyph.lineDrawing;
  if (drawing_ != wanted) setDrawing(wanted);
  // ASCII goes as itself, outside the line-drawing set.
  if (!glyph.lineDrawing) byteLook_ = look;
  buffer_.append(glyph.bytes, glyph.length);
  if (cellWidth(shown) == 2) buffer_ += ' ';
}

TerminalOutput::Drawing TerminalOutput::drawingOf(const CellStyle& style) const {
  Drawing drawing;
  drawing.bold = style.bold;
  drawing.dim = style.dim;
  drawing.blink = style.blink && blinks_;
  // Where the terminal cannot blink, reverse video shows what blinks (the blinking field,
  // the cursors), turning a reversed cell back.
  const bool reversed = style.reverse != (style.blink && !blinks_);
  if (coloured_) {
    const bool sixteen = cellColours_ == CellColours::kSixteen;
    const int colours = sixteen ? 16 : 8;
    const int number = sixteen ? style.pair - 1 : style.pair;
    drawing.fg = number % colours;
    drawing.bg = number / colours;
    if (reversed) std::swap(drawing.fg, drawing.bg);
    drawing.bold = drawing.bold && (noColourVideo_ & kNoColourBold) == 0;
    drawing.dim = drawing.dim && (noColourVideo_ & kNoColourDim) == 0;
  } else {
    drawing.reverse = reversed;
  }
  return drawing;
}

void TerminalOutput::drawPlain(std::string_view text) {
  setPlain();
  buffer_ += text;
  if (col_) *col_ += static_cast<int>(text.size());
  if (col_ && *col_ >= size_.cols) col_.reset();
}

void TerminalOutput::showCursor(bool shown) {
  if (cursorShown_ == shown) return;
  put(shown ? strings_.showCursor : strings_.hideCursor);
  cursorShown_ = shown;
}

void TerminalOutput::bell() {
  put(strings_.bell != nullptr ? strings_.bell : strings_.flash);
}

void TerminalOutput::flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      struct pollfd writable = {fd_, POLLOUT, 0};
      ::poll(&writable, 1, -1);
      continue;
    }
    if (n <= 0) break;  // the terminal has gone
    rest.remove_prefix(static_cast<size_t>(n));
  }
  buffer_.clear();
}

void TerminalOutput::put(const char* string) {
  if (string == nullptr) return;
  // tputs sends a string as it is but for padding: a delay in $<...>, or a number at its
  // start (as termcap wrote delays).
  if (std::strchr(string, '$') == nullptr && (string[0] < '0' || string[0] > '9')) {
    buffer_ += string;
    return;
  }
  tputsTarget = &buffer_;
  ::tputs(string, 1, appendToTarget);
  tputsTarget = nullptr;
}

void TerminalOutput::setDrawing(const Drawing& wanted) {
  if (drawing_ == wanted) return;
  byteLook_.reset();
  Drawing now = drawing_.value_or(Drawing{});
  // An attribute is turned off only by turning them all off, which resets the colours too,
  // and on most terminals the line-drawing set.
  const bool reset = !drawing_ || (now.bold && !wanted.bold) || (now.dim && !wanted.dim) ||
                     (now.blink && !wanted.blink) || (now.reverse && !wanted.reverse);
  if (reset) {
    put(strings_.plain);
    now = Drawing{};
  }
  if (wanted.bold && !now.bold) put(strings_.bold);
  if (wanted.dim && !now.dim) put(strings_.dim);
  if (wanted.blink && !now.blink) put(strings_.blink);
  if (wanted.reverse && !now.reverse) put(strings_.reverse);
  if (coloured_ && wanted.fg != now.fg) put(colourString(true, wanted.fg).c_str());
  if (coloured_ && wanted.bg != now.bg) put(colourString(false, wanted.bg).c_str());
  if (!utf8_ && (reset || wanted.lineDrawing != now.lineDrawing)) {
    put(wanted.lineDrawing ? strings_.lineDrawingOn : strings_.lineDrawingOff);
  }
  drawing_ = wanted;
}

void TerminalOutput::setPlain() {
  if (drawing_ == Drawing{}) return;
  byteLook_.reset();
  put(strings_.plain);
  if (coloured_) put(strings_.ownColours);
  if (!utf8_) put(strings_.lineDrawingOff);
  drawing_ = Drawing{};
}

const std::string& TerminalOutput::colourString(bool foreground, int colour) {
  std::string& made = (foreground ? foregrounds_ : backgrounds_)[static_cast<size_t>(colour)];
  if (made.empty()) {
    const char* setter = foreground ? strings_.foreground : strings_.background;
    const Rgb pc = kPcPalette[static_cast<size_t>(colour)];
    switch (colourValues_) {
      case ColourValues::kNamed: {
        // setaf and setab number the colours as terminals do (red 1, blue 4); setf and setb
        // as the PC does.
        const int number = ansiColours_ ? kTerminalColour[colour & 7] + (colour & 8) : colour;
        made = ::tiparm(setter, number);
        break;
      }
      case ColourValues::kNearestOf256:
        made = ::tiparm(setter, nearestOf256(pc));
        break;
      case ColourValues::kDirect:
        // As xterm writes colours of 24 bits, which every such terminal reads.
        made = std::string("\x1B[") + (foreground ? "38" : "48") + ";2;" + std::to_string(pc.red) +
               ";" + std::to_string(pc.green) + ";" + std::to_string(pc.blue) + "m";
        break;
    }
  }
  return made;
}

}  // namespace orbloft
