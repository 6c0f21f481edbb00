#include "common/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/blinking_cursor.h"
#include "common/glyphs.h"

namespace orbloft {
namespace {

std::string trimmed(const Screen& screen, int row) {
  std::string text = screen.rowText(row);
  // On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole text is
  // erased and the result is empty.
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Each case writes on a fresh screen, then checks one row's text and the cursor.
struct PrintCase {
  const char* what;
  std::function<void(Screen&)> write;
  int row;
  std::string text;
  int cursorRow;
  int cursorCol;
};

TEST(Screen, PrintingPlacesTextAndMovesTheCursor) {
  const std::string eighty(80, 'x');
  // Columns count from 1, and a character in column 80 moves the cursor to the next row at once,
  // except on row 25. printAt cuts where print would wrap: "abcd" at column -1 covers columns -1
  // to 2, so "cd" shows and the cursor stops in column 3. A row off the screen leaves the cursor
  // alone, while locate(0, 99) is brought back to row 1, column 80.
  const PrintCase cases[] = {
      {"text at the cursor",
       [](Screen& s) {
         s.locate(3, 5);
         s.print("abc");
       },
       3, "    abc", 3, 8},
      {"a line end goes to column 1 of the next row",
       [](Screen& s) {
         s.locate(3, 5);
         s.printLine("abc");
       },
       3, "    abc", 4, 1},
      {"past column 80 the text goes on at the next row",
       [](Screen& s) {
         s.locate(2, 79);
         s.print("abcd");
       },
       3, "cd", 3, 3},
      {"a character in column 80 moves the cursor on at once",
       [](Screen& s) {
         s.locate(2, 80);
         s.print("a");
       },
       2, std::string(79, ' ') + "a", 3, 1},
      {"a full row and a line end take two rows",
       [&](Screen& s) {
         s.locate(1, 1);
         s.printLine(eighty);
         s.print("y");
       },
       3, "y", 3, 2},
      {"row 25 is written by positioning",
       [](Screen& s) {
         s.locate(25, 3);
         s.print("end");
       },
       25, "  end", 25, 6},
      {"row 25 drops text past column 80",
       [](Screen& s) {
         s.locate(25, 78);
         s.print("abcde");
       },
       25, std::string(77, ' ') + "abc", 25, 80},
      {"a line end on row 25 stays on row 25",
       [](Screen& s) {
         s.locate(25, 5);
         s.printLine("z");
       },
       25, "    z", 25, 1},
      {"printAt places the text", [](Screen& s) { s.printAt(4, 3, "abc"); }, 4, "  abc", 4, 6},
      {"printAt cuts the text at column 80, never wrapping",
       [](Screen& s) { s.printAt(4, 79, "abcd"); }, 4, std::string(78, ' ') + "ab", 5, 1},
      {"printAt left of column 1 shows the part on the screen",
       [](Screen& s) { s.printAt(6, -1, "abcd"); }, 6, "cd", 6, 3},
      {"printAt on a row off the screen writes nothing",
       [](Screen& s) { s.printAt(26, 1, "abcd"); }, 25, "", 1, 1},
      {"locate keeps the cursor on the screen",
       [](Screen& s) {
         s.locate(0, 99);
         s.print("q");
       },
       1, std::string(79, ' ') + "q", 2, 1},
  };
  for (const auto& c : cases) {
    Screen screen;
    c.write(screen);
    EXPECT_EQ(trimmed(screen, c.row), c.text) << c.what;
    EXPECT_EQ(screen.row(), c.cursorRow) << c.what;
    EXPECT_EQ(screen.col(), c.cursorCol) << c.what;
  }
}

TEST(Screen, TextPastRow24ScrollsRowsOneTo24AndLeavesRow25) {
  Screen screen;
  // Positioning before each print, with no line end after it, fills all 24 rows without a scroll.
  for (int row = 1; row <= 24; ++row) {
    screen.locate(row, 1);
    screen.print("row " + std::to_string(row));
  }
  screen.locate(25, 1);
  screen.print("fixed");
  screen.locate(24, 1);
  // This writes the same text over row 24; its line end causes the one scroll, so "row 24" is then
  // found on row 23.
  screen.printLine("row 24");
  screen.print("new");
  EXPECT_EQ(trimmed(screen, 1), "row 2");
  EXPECT_EQ(trimmed(screen, 23), "row 24");
  EXPECT_EQ(trimmed(screen, 24), "new");
  EXPECT_EQ(trimmed(screen, 25), "fixed");
}

TEST(Screen, WrapOnRow24ScrollsAndTheNewRowTakesTheCurrentColours) {
  Screen screen;
  screen.locate(1, 1);
  screen.print("top");
  screen.color(3, 4);
  screen.locate(24, 79);
  // The "b" lands in column 80 and scrolls at once, so the text is on row 23 and row 24 is already
  // new.
  screen.print("ab");
  EXPECT_EQ(trimmed(screen, 23), std::string(78, ' ') + "ab");
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.col(), 1);
  // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(screen.cell(24, 10), (Cell{' ', 3, 4}));
  EXPECT_EQ(trimmed(screen, 1), "");  // "top" scrolled away
}

TEST(Screen, ClsFillsInTheCurrentColoursAndBorderIsItsOwn) {
  Screen screen;
  screen.color(2, 1, 6);
  screen.locate(10, 10);
  screen.print("x");
  // The border is left out here, so the 6 set before must survive both this call and cls.
  screen.color(14, 4);
  screen.cls();
  EXPECT_EQ(screen.cell(10, 10), (Cell{' ', 14, 4}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 14, 4}));
  EXPECT_EQ(screen.border(), 6);
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.col(), 1);
}

TEST(Screen, CellsKeepTheColoursTheyWerePrintedIn) {
  Screen screen;
  screen.color(23, 7);  // blinking white on white
  screen.locate(5, 1);
  screen.print(glyphText('\xDB'));
  screen.color(3, 4);
  screen.print("_");
  EXPECT_EQ(screen.cell(5, 1), (Cell{U'\u2588', 23, 7}));
  EXPECT_EQ(screen.cell(5, 2), (Cell{'_', 3, 4}));
}

// Prints each character of a UTF-8 text, as the screen takes any character.
void printCharacters(Screen& screen, std::u32string_view text) {
  for (char32_t ch : text) screen.printCharacter(ch);
}

// A wide character takes two cells; one that would not fit in column 80 goes to the next
// row, leaving the column blank. Writing over either half of it blanks the other half; a
// combining mark joins the character before it, format characters are not drawn.
TEST(Screen, WideCharactersTakeTwoCellsAndAreNeverCutInHalf) {
  struct Case {
    const char* what;
    int col;
    std::u32string first;  // printed at (5, col)
    int overCol;           // then, when not 0, `over` at (5, overCol)
    std::u32string over;
    std::string row5;
    std::string row6;
    int cursorCol;
  } const cases[] = {
      {"two cells each", 1, U"\u4E2D\u6587x", 0, U"", "\u4E2D\u6587x", "", 6},
      {"emoji", 1, U"a\U0001F600b", 0, U"", "a\U0001F600b", "", 5},
      {"the last column stays blank", 79, U"a\u4E2D", 0, U"", std::string(78, ' ') + "a", "\u4E2D",
       3},
      {"over the left half", 1, U"\u4E2Db", 1, U"x", "x b", "", 2},
      {"over the right half", 1, U"\u4E2Db", 2, U"x", " xb", "", 3},
      {"a wide one over two narrow", 1, U"abc", 2, U"\u6587", "a\u6587", "", 4},
      {"a mark on its letter", 1, U"e\u0301t", 0, U"", "e\u0301t", "", 3},
      {"joiners and selectors drawn as nothing", 1, U"\U0001F468\u200D\U0001F469\uFE0F", 0, U"",
       "\U0001F468\U0001F469", "", 5},
      {"control codes as the PC's glyphs", 1, U"\x01\x1B", 0, U"", "\u263A\u2190", "", 3},
      // The PC has no glyph for a C1 control code, which a terminal would take as the start
      // of a command (CSI, OSC, ST) and never draw.
      {"C1 control codes as the replacement character", 1,
       U"\x9B"
       U"2J\x9D"
       U"0;t\x9C\x85",
       0, U"", "\uFFFD2J\uFFFD0;t\uFFFD\uFFFD", "", 10},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.locate(5, c.col);
    printCharacters(screen, c.first);
    if (c.overCol != 0) {
      screen.locate(5, c.overCol);
      printCharacters(screen, c.over);
    }
    EXPECT_EQ(trimmed(screen, 5), c.row5) << c.what;
    EXPECT_EQ(trimmed(screen, 6), c.row6) << c.what;
    EXPECT_EQ(screen.col(), c.cursorCol) << c.what;
  }
}

// On row 25, which never scrolls, a wide character that does not fit is dropped.
TEST(Screen, AWideCharacterPastRow25IsDropped) {
  Screen screen;
  screen.locate(25, 80);
  screen.printCharacter(U'\u4E2D');
  EXPECT_EQ(screen.cell(25, 80).ch, U' ');
  EXPECT_EQ(trimmed(screen, 24), "");
  EXPECT_EQ(trimmed(screen, 1), "");
}

// Text printed with a colour pair carries it: the current colours, in which a later print
// and clear are made, are the ones set before.
TEST(Screen, PrintAtInAPairLeavesTheCurrentColours) {
  Screen screen;
  screen.color(3, 4);
  screen.printAt(2, 79, "abc", {kWhite, kBlue});
  screen.print("d");
  EXPECT_EQ(screen.cell(2, 79), (Cell{'a', kWhite, kBlue}));
  EXPECT_EQ(screen.cell(2, 80), (Cell{'b', kWhite, kBlue}));  // cut at the edge
  EXPECT_EQ(screen.cell(3, 1), (Cell{'d', 3, 4}));
  screen.cls();
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 3, 4}));
}

TEST(Screen, TheBlinkingCursorIsTheBlinkingBrightFormOfTheColoursAround) {
  Screen screen;
  screen.color(kWhite, kBlack);
  drawBlinkingCursor(screen, 22, 21, {kCyan, kRed});
  drawBlinkingCursor(screen, 12, 48, {kCyan, kRed}, "A");
  EXPECT_EQ(screen.cell(22, 21), (Cell{'_', blinkingBright(kCyan), kRed}));
  EXPECT_EQ(screen.cell(12, 48), (Cell{'A', blinkingBright(kCyan), kRed}));
  EXPECT_EQ(screen.fg(), kWhite);
  EXPECT_EQ(screen.bg(), kBlack);
}

}  // namespace
}  // namespace orbloft
