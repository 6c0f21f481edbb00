// The bytes that draw on the real terminal, made from its description (terminfo) and
// gathered in one buffer, so that what changed on the screen reaches the terminal in one
// write. It knows the terminal's colours and attributes, its line-drawing set, what it does
// at its last cell, where its cursor is, and its mouse; the painter says what to draw where.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_style.h"
#include "platform/mouse_reporting.h"
#include "platform/terminal_environment.h"

namespace orbloft {

// What the user's environment asks of the drawing, beside what the description says.
struct OutputWishes {
  bool utf8 = true;                // glyphs go as UTF-8, else by their fallbacks
  bool coloursRefused = false;     // NO_COLOR: attributes only
  bool directColourNamed = false;  // COLORTERM: the terminal takes colours of 24 bits
  bool mouse = true;               // ORBLOFT_MOUSE: mouse reports while the screen is taken
};

class TerminalOutput {
 public:
  // Draws with the description loaded (setupterm) on `fd`; glyphs go as UTF-8 where
  // wished, else by their fallbacks, with the terminal's line-drawing set.
  TerminalOutput(int fd, const OutputWishes& wishes);

  // How cells take the terminal's colours.
  CellColours cellColours() const { return cellColours_; }
  // Whether mouse reports come while the screen is taken.
  bool reportsMouse() const { return mouse_.has_value(); }

  // The size the description gives, for a terminal that tells none of its own.
  TerminalSize describedSize() const;
  // The terminal now has this size.
  void resize(TerminalSize size) { size_ = size; }
  // Takes the terminal's screen for drawing: the alternate screen, the line-drawing set made
  // ready, the cursor hidden, the mouse reporting. What the terminal shows is no longer
  // known.
  void enter();
  // Gives the screen back: the mouse its own again, the terminal's own colours, its cursor
  // shown on its last row, its normal screen.
  void leave();
  // Clears the screen in the terminal's own colours.
  void clear();
  // Places the cursor at `row`, `col` (from 0); nothing is sent when it is there already.
  void moveTo(int row, int col) {
    if (row_ != row || col_ != col) placeCursor(row, col);
  }
  // Draws one cell at the cursor, which moves on.
  void draw(const CellStyle& style);
  // Draws cells of one look side by side from `row`, `col` on, as moveTo and draw would
  // each of them, but for the right half of a wide character, drawn with its left half.
  // Most of a screen is drawn so: a character of printable ASCII in the look that the
  // terminal draws in goes as its byte.
  void drawRun(const CellLook& look, const Cell* cells, size_t count, int row, int col);
  // Writes printable ASCII at the cursor in the terminal's own colours.
  void drawPlain(std::string_view text);
  // Shows or hides the terminal's cursor.
  void showCursor(bool shown);
  void bell();
  // What is gathered and not yet sent.
  const std::string& pending() const { return buffer_; }
  // Sends what is gathered, in one write.
  void flush();

 private:
  // Attributes and colours as the terminal draws in them.
  struct Drawing {
    bool bold = false;
    bool dim = false;
    bool blink = false;
    bool reverse = false;
    int fg = -1;  // -1: the terminal's own
    int bg = -1;
    bool lineDrawing = false;
    friend bool operator==(const Drawing&, const Drawing&) = default;
  };

  // The description's strings in use, looked up once; nullptr where it has none.
  struct Strings {
    const char *enterScreen, *leaveScreen, *enableLineDrawing, *lineDrawingOn, *lineDrawingOff;
    const char *plain, *ownColours, *bold, *dim, *blink, *reverse, *marginsOff, *marginsOn;
    const char *insertOn, *insertOff, *insertOne, *insertSome;
    const char *clear, *moveCursor, *hideCursor, *showCursor, *bell, *flash;
    const char *foreground, *background;  // setaf/setab, else setf/setb
  };

  // Fills in what each CP437 byte is sent as on a terminal without Unicode.
  void makeGlyphs();
  void placeCursor(int row, int col);
  // Whether a cell of printable ASCII in `look` goes as its byte alone: the terminal draws
  // in that look, and the cursor is known and not on the last row (the end of which the
  // terminal may scroll at).
  bool sendsAsBytes(const CellStyle& look) const;
  void put(const char* string);
  // Sends one cell's glyph in its style.
  void send(const CellStyle& style);
  // The attributes and colours that show `style` on this terminal.
  Drawing drawingOf(const CellStyle& style) const;
  // Draws the terminal's last cell on a terminal that would scroll when it is drawn.
  void drawLastCell(const CellStyle& style);
  void setDrawing(const Drawing& drawing);
  void setPlain();
  // The terminal's string that sets foreground or background colour `colour`.
  const std::string& colourString(bool foreground, int colour);

  // How a PC colour is sent: as the terminal's colour of the same name, as the nearest of a
  // terminal of 256, or as the PC's own red, green and blue.
  enum class ColourValues { kNamed, kNearestOf256, kDirect };

  int fd_;
  bool utf8_;
  Strings strings_;
  bool coloured_ = false;
  CellColours cellColours_ = CellColours::kNone;
  ColourValues colourValues_ = ColourValues::kNamed;
  bool ansiColours_ = false;  // setaf/setab, in the ANSI order; else setf/setb, in the PC's
  int noColourVideo_ = 0;     // the attributes the terminal cannot show with colours (ncv)
  bool blinks_ = false;       // blinking is shown; else reverse video stands in for it
  std::optional<MouseReporting> mouse_;
  bool scrollsAtLastCell_ = false;
  bool ansiCursor_ = false;  // the cursor is placed by the ANSI string, ESC [ row ; col H
  // What each CP437 byte is sent as without Unicode: its fallback, and whether that is in
  // the line-drawing set.
  struct Glyph {
    char bytes[4];
    uint8_t length;
    bool lineDrawing;
  };
  std::array<Glyph, 256> glyphs_{};
  // The last style sent and its drawing: most cells are in the style of the cell before.
  std::optional<CellStyle> lastStyle_;
  Drawing lastDrawing_;
  // The look (a style without glyph or mark) that the terminal draws in now, in which a
  // cell of printable ASCII goes as its byte alone; nothing while the drawing is another.
  std::optional<CellStyle> byteLook_;
  TerminalSize size_{25, 80};
  std::optional<Drawing> drawing_;  // nothing: not known
  std::optional<int> row_, col_;    // the cursor, when known
  std::optional<bool> cursorShown_;
  std::optional<CellStyle> beforeLastCell_;  // drawn in the last row's last column but one
  std::array<std::string, 16> foregrounds_, backgrounds_;
  std::string buffer_;
};

}  // namespace orbloft
