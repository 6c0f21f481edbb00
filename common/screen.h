// The 80x25 PC text screen: cells of a character and a colour attribute, a border colour and
// a cursor. Programs write into this model; the terminal draws it. A cell holds a Unicode
// character: the PC's own (code page 437, whose control codes show as their glyphs) or any
// other; a wide one (East Asian, emoji) takes two cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/colours.h"
#include "common/keys.h"

namespace orbloft {

// One character cell: foreground 0-31 (8-15 bright, 16 and above blinking), background 0-7.
struct Cell {
  // The character of the cell to the right of a wide one, which that one covers.
  static constexpr char32_t kRightHalf = 0x110000;

  char32_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  // A combining mark (an accent, a vowel point) set on the character, or 0.
  char32_t mark = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A part of a row that answers a click with keys (the key of a menu entry, of a function-key
// label, of an answer), while the cells it watches (its own, or its whole row) still show
// what they showed when it was set.
struct ClickTarget {
  int row;
  int col;
  int width;
  std::vector<Key> keys;
  int watchedFrom;          // the first column watched
  std::vector<Cell> shown;  // what the watched cells showed
};

// What a turn of the mouse wheel stands for on a screen: a key for each way, given `step`
// times; none where a way scrolls nothing.
struct WheelKeys {
  std::optional<Key> up;
  std::optional<Key> down;
  int step = 1;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  // Rows 1 to 24 scroll; row 25 is written only by explicit positioning.
  static constexpr int kScrollRows = 24;

  Screen();

  // Places the cursor; rows and columns count from 1 and are kept on the screen.
  void locate(int row, int col);
  // Sets the colours for what is printed and cleared next.
  void color(int fg, int bg);
  void color(int fg, int bg, int border);
  // Sets a colour pair for what is printed and cleared next; the border stays.
  void color(ColourPair colours) { color(colours.fg, colours.bg); }
  // Prints UTF-8 text at the cursor. Past column 80 the text continues on the next row;
  // text past row 24 scrolls rows 1 to 24 up. On row 25, text past column 80 is dropped.
  void print(std::string_view text);
  // Prints one character at the cursor, as print does. A wide one that does not fit in the
  // row's last column goes to the next row, the last column left blank; a combining mark
  // joins the character before it on the row.
  void printCharacter(char32_t ch);
  // Prints at (row, col) in the current colours, the text cut at the screen's edges: the
  // part of it that lies on that row of the screen, nothing when the row is off it.
  void printAt(int row, int col, std::string_view text);
  // The same in the colours of a pair, which the text carries with it: the current colours,
  // in which the next print and clear are made, stay as they were.
  void printAt(int row, int col, std::string_view text, ColourPair colours);
  // Prints, then ends the line: the cursor goes to column 1 of the next row, scrolling
  // rows 1 to 24 when it leaves row 24.
  void printLine(std::string_view text = {});
  // Clears the whole screen in the current colours; the cursor goes home.
  void cls();
  // Clears the whole screen in a colour pair, with the pair's background as the border too:
  // how every screen of both programs starts.
  void clearIn(ColourPair colours);

  // Whether the terminal's own cursor is shown at the cursor position (line input).
  void showCursor(bool shown) {
    cursorShown_ = shown;
    ++revision_;
  }

  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  // Puts a cell back as it was kept; the cursor stays.
  void putCell(int row, int col, const Cell& cell) {
    setCell(row, col, cell);
    ++revision_;
  }
  // The characters of a row's 80 cells, in UTF-8.
  std::string rowText(int row) const;
  int row() const { return row_; }
  int col() const { return col_ > kCols ? kCols : col_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  int border() const { return border_; }
  bool cursorShown() const { return cursorShown_; }
  // Makes the `width` cells from (row, col) answer a click with `keys`, for as long as they
  // show what they show now; targets set before on any of these cells go. Clearing the
  // screen drops them all.
  void clickable(int row, int col, int width, std::vector<Key> keys);
  void clickable(int row, int col, int width, Key key) {
    clickable(row, col, width, std::vector<Key>{key});
  }
  // The same, for as long as the whole row shows what it shows now: the answer of a question
  // goes once anything is written on the question's row (the answer given).
  void clickableWhileRowStands(int row, int col, int width, Key key);
  // The same for what was printed last from (row, col): the cells up to the cursor, or to
  // the row's end where the text went on past it, less the blanks at its end.
  void clickablePrinted(int row, int col, std::vector<Key> keys);
  void clickablePrinted(int row, int col, Key key) {
    clickablePrinted(row, col, std::vector<Key>{key});
  }
  // Makes the wheel give these keys, until the screen is cleared.
  void scrollsWith(WheelKeys wheel) { wheel_ = wheel; }
  // Drops every click target and the wheel's keys: what the screen waits for has changed.
  void dropClickTargets();
  // Drops the click targets of one row.
  void dropClickTargets(int row) { clickable(row, 1, kCols, std::vector<Key>{}); }
  // The keys of the target at (row, col) whose cells still show what they did; none where
  // there is none.
  std::vector<Key> clickKeys(int row, int col) const;
  // The keys of a turn of the wheel, up or down.
  std::vector<Key> wheelKeys(bool up) const;

  // Grows with every change, so that a terminal can tell whether there is news to draw.
  uint64_t revision() const { return revision_; }
  // How often a place off the screen was asked for (and one on its edge taken instead):
  // for tests that check that nothing is drawn outside the screen.
  int offScreenPlaces() const { return offScreenPlaces_; }

 private:
  static size_t index(int row, int col) {
    return static_cast<size_t>((row - 1) * kCols + (col - 1));
  }
  void put(char32_t ch);
  // Sets a combining mark on the character before the cursor.
  void addMark(char32_t mark);
  // Moves the cursor on by one cell.
  void advance();
  // Writes a cell, blanking what is left of a wide character that it covers half of.
  void setCell(int row, int col, Cell cell);
  void newLine();
  void scrollUp();

  std::array<Cell, kRows * kCols> cells_;
  int row_ = 1;
  int col_ = 1;  // kCols + 1 on row 25 once the row is full
  uint8_t fg_ = 7;
  uint8_t bg_ = 0;
  uint8_t border_ = 0;
  bool cursorShown_ = false;
  // Sets a target that watches the columns `watchedFrom` to `watchedTo` of its row.
  void setClickTarget(int row, int col, int width, std::vector<Key> keys, int watchedFrom,
                      int watchedTo);

  std::vector<ClickTarget> clickTargets_;
  WheelKeys wheel_;
  uint64_t revision_ = 0;
  int offScreenPlaces_ = 0;
};

}  // namespace orbloft
