#include "platform/terminal_output.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <termcap.h>

#include "common/cp437.h"
#include "platform/terminal_type.h"
#include "platform/terminfo.h"

namespace orbloft {
namespace {

// The cell of `glyph` in PC colours, styled for the colours of `output`.
CellStyle styled(uint8_t glyph, uint8_t fg, uint8_t bg, const TerminalOutput& output) {
  return cellStyle(Cell{pcGlyph(static_cast<char>(glyph)), fg, bg}, output.cellColours());
}

// An output on the system's description of `term`, the terminal being `size`.
TerminalOutput outputFor(const char* term, OutputWishes wishes, TerminalSize size = {25, 80}) {
  EXPECT_TRUE(loadTerminalType(term).known) << term;
  TerminalOutput output(-1, wishes);
  output.resize(size);
  return output;
}
TerminalOutput outputFor(const char* term, bool utf8, TerminalSize size = {25, 80}) {
  OutputWishes wishes;
  wishes.utf8 = utf8;
  return outputFor(term, wishes, size);
}

// Cells in one style set it once; a change of colour sends only that colour; an attribute
// turned off turns all off, and the colours are set again.
TEST(TerminalOutput, StylesAreSentOnlyWhereTheyChange) {
  TerminalOutput output = outputFor("xterm-16color", true);
  ASSERT_EQ(output.cellColours(), CellColours::kSixteen);
  output.moveTo(0, 0);
  output.draw(styled('A', 2, 1, output));
  output.draw(styled(0xC4, 2, 1, output));
  output.draw(styled('B', 14, 1, output));
  output.draw(styled('C', 14 + 16, 1, output));
  output.draw(styled('D', 14, 1, output));
  EXPECT_EQ(output.pending(),
            "\x1b[1;1H\x1b(B\x1b[m\x1b[32m\x1b[44mA\u2500"
            "\x1b[93mB"
            "\x1b[5mC"
            "\x1b(B\x1b[m\x1b[93m\x1b[44mD");
}

// Nothing is sent for what the terminal already shows: the cursor where it is, the cursor
// hidden twice, the next cell of a row.
TEST(TerminalOutput, NothingIsSentTwice) {
  TerminalOutput output = outputFor("tmux-256color", true);
  output.moveTo(3, 4);
  output.moveTo(3, 4);
  output.showCursor(false);
  output.showCursor(false);
  output.draw(styled('x', 7, 0, output));
  output.moveTo(3, 5);
  EXPECT_EQ(output.pending(), "\x1b[4;5H\x1b[?25l\x1b[m\x0f\x1b[38;5;248m\x1b[48;5;16mx");
  output.flush();
  EXPECT_EQ(output.pending(), "");
}

// Without UTF-8, box pieces go by the terminal's line-drawing set, and the set is left for
// other characters; a glyph without an ASCII stand-in is '?'.
TEST(TerminalOutput, LineDrawingWithoutUtf8) {
  TerminalOutput output = outputFor("screen", false);
  ASSERT_EQ(output.cellColours(), CellColours::kEight);
  output.moveTo(0, 0);
  for (uint8_t glyph : {uint8_t{0xC4}, uint8_t{0xCD}, uint8_t{0x41}, uint8_t{0x01}})
    output.draw(styled(glyph, 7, 0, output));
  EXPECT_EQ(output.pending(),
            "\x1b[1;1H\x1b[m\x0f\x1b[37m\x1b[40m\x0eqq\x0f"
            "A?");
}

// Attributes that a terminal cannot show together with colours (ncv) are left out: the
// Linux console shows dark grey on black (dim white with eight colours) as white.
TEST(TerminalOutput, AttributesThatColoursRuleOut) {
  struct Case {
    const char* term;
    std::string sent;
  } const cases[] = {
      {"screen", "\x1b[1;1H\x1b[m\x0f\x1b[2m\x1b[37m\x1b[40mA"},
      {"linux", "\x1b[1;1H\x1b[m\x0f\x1b[37m\x1b[40mA"},
  };
  for (const auto& c : cases) {
    TerminalOutput output = outputFor(c.term, true);
    output.moveTo(0, 0);
    output.draw(styled('A', 8, 0, output));
    EXPECT_EQ(output.pending(), c.sent) << c.term;
  }
}

// The last cell of the terminal: drawn as any other where the terminal keeps the cursor
// there (xenl); on one that would scroll (ansi), drawn a column to the left and pushed into
// place by inserting the cell before it.
TEST(TerminalOutput, TheLastCellNeverScrolls) {
  struct Case {
    const char* term;
    std::string sent;
  } const cases[] = {
      {"tmux-256color", "\x1b[2;2H\x1b[m\x0f\x1b[38;5;248m\x1b[48;5;16mab"},
      {"ansi", "\x1b[2;2H\x1b[0;10m\x1b[37m\x1b[40ma\x1b[2;2Hb\x1b[2;2H\x1b[1@a"},
  };
  for (const auto& c : cases) {
    TerminalOutput output = outputFor(c.term, true, {2, 3});
    output.moveTo(1, 1);
    output.draw(styled('a', 7, 0, output));
    output.draw(styled('b', 7, 0, output));
    EXPECT_EQ(output.pending(), c.sent) << c.term;
  }
}

// The PC's colours as the PC drew them where the terminal takes 24-bit colours (by its
// description, or by COLORTERM), the nearest of the fixed colours of a terminal of 256,
// the terminal's own of the same name where it has 16 or 8; none at all for NO_COLOR, where
// attributes show what colours would. Brown on blue, then bright black on blue.
TEST(TerminalOutput, ColoursAsThePcDrewThem) {
  OutputWishes truecolor;
  truecolor.directColourNamed = true;
  OutputWishes noColour;
  noColour.coloursRefused = true;
  struct Case {
    const char* what;
    const char* term;
    OutputWishes wishes;
    std::string sent;
  } const cases[] = {
      {"a description of 24-bit colours",
       "xterm-direct",
       {},
       "\x1b[38;2;170;85;0m\x1b[48;2;0;0;170mA\x1b[38;2;85;85;85mB"},
      {"COLORTERM=truecolor on a terminal of 256", "tmux-256color", truecolor,
       "\x1b[38;2;170;85;0m\x1b[48;2;0;0;170mA\x1b[38;2;85;85;85mB"},
      {"the nearest of 256", "tmux-256color", {}, "\x1b[38;5;130m\x1b[48;5;19mA\x1b[38;5;240mB"},
      {"sixteen colours of their own", "xterm-16color", {}, "\x1b[33m\x1b[44mA\x1b[90mB"},
      {"eight colours, the bright ones bold", "screen", {}, "\x1b[33m\x1b[44mA\x1b[1m\x1b[30mB"},
      {"NO_COLOR", "tmux-256color", noColour, "A\x1b[1mB"},
      {"NO_COLOR where COLORTERM says 24 bits", "xterm-direct", noColour, "A\x1b[1mB"},
  };
  for (const auto& c : cases) {
    TerminalOutput output = outputFor(c.term, c.wishes);
    output.moveTo(0, 0);
    output.draw(styled('X', 7, 0, output));
    output.flush();
    output.draw(styled('A', 6, 1, output));
    output.draw(styled('B', 8, 1, output));
    std::string sent = output.pending();
    // What sets the attributes off (sgr0) differs from terminal to terminal; the colours and
    // attributes after it are what is compared.
    for (const std::string plain : {"\x1b[m\x0f", "\x1b(B\x1b[m", "\x1b[0m", "\x1b[m"}) {
      for (size_t at; (at = sent.find(plain)) != std::string::npos;) sent.erase(at, plain.size());
    }
    EXPECT_EQ(sent, c.sent) << c.what;
  }
}

// Where a terminal cannot blink, reverse video shows what blinks: the blinking field stands
// out of the editor's cells by being their reverse, with colours and without.
TEST(TerminalOutput, ReverseVideoStandsInForBlinking) {
  OutputWishes noColour;
  noColour.coloursRefused = true;
  struct Case {
    const char* what;
    const char* term;
    OutputWishes wishes;
    std::string cell, blinkingField;
  } const cases[] = {
      {"a terminal that blinks",
       "xterm-256color",
       {},
       "\x1b[38;5;16m\x1b[48;5;248mA",
       "\x1b[5m\x1b[38;5;16m\x1b[48;5;248mA"},
      {"one that does not", "kitty", {}, "\x1b[38;5;16m\x1b[48;5;248mA", "\x1b[38;5;248mA"},
      {"NO_COLOR on one that blinks", "xterm-256color", noColour, "\x1b[7mA", "\x1b[5m\x1b[7mA"},
      {"NO_COLOR on one that does not", "kitty", noColour, "\x1b[7mA", "A"},
  };
  for (const auto& c : cases) {
    std::string sent[2];
    for (int blinking = 0; blinking < 2; ++blinking) {
      TerminalOutput output = outputFor(c.term, c.wishes);
      output.moveTo(0, 0);
      output.draw(styled('X', 2, 0, output));
      output.flush();
      output.draw(styled('A', blinking ? 16 : 0, 7, output));
      sent[blinking] = output.pending();
      for (const std::string plain : {"\x1b(B\x1b[m", "\x1b[m\x0f", "\x1b[m"}) {
        for (size_t at; (at = sent[blinking].find(plain)) != std::string::npos;) {
          sent[blinking].erase(at, plain.size());
        }
      }
    }
    EXPECT_EQ(sent[0], c.cell) << c.what;
    EXPECT_EQ(sent[1], c.blinkingField) << c.what;
  }
}

// Mouse reports are on while the screen is taken, off when it is given back: by the
// description's own strings, with SGR reports added where they lack them, or xterm's modes
// where it names only a mouse; nothing where it has none, or ORBLOFT_MOUSE=0 says no.
TEST(TerminalOutput, TheMouseIsTakenWithTheScreen) {
  OutputWishes noMouse;
  noMouse.mouse = false;
  struct Case {
    const char* what;
    const char* term;
    OutputWishes wishes;
    std::string on, off;
  } const cases[] = {
      {"the description's own, with SGR",
       "xterm-256color",
       {},
       "\x1b[?1006;1000h",
       "\x1b[?1006;1000l"},
      {"its own without SGR: SGR added",
       "iTerm2.app",
       {},
       "\x1b[?1000h\x1b[?1006h",
       "\x1b[?1006l\x1b[?1000l"},
      {"a mouse named, no strings",
       "tmux-256color",
       {},
       "\x1b[?1000h\x1b[?1006h",
       "\x1b[?1006l\x1b[?1000l"},
      {"no mouse", "vt220", {}, "", ""},
      {"ORBLOFT_MOUSE=0", "xterm-256color", noMouse, "", ""},
  };
  for (const auto& c : cases) {
    TerminalOutput output = outputFor(c.term, c.wishes);
    output.enter();
    const std::string entered = output.pending();
    output.flush();
    output.leave();
    const std::string left = output.pending();
    EXPECT_EQ(output.reportsMouse(), !c.on.empty()) << c.what;
    if (c.on.empty()) {
      EXPECT_EQ(entered.find("\x1b[?1000"), std::string::npos) << c.what;
      EXPECT_EQ(left.find("\x1b[?1000"), std::string::npos) << c.what;
      continue;
    }
    EXPECT_NE(entered.find(c.on), std::string::npos) << c.what;
    EXPECT_EQ(left.find(c.off), 0u) << c.what << ": the mouse goes before the screen";
  }
}

// Any character is sent as its UTF-8, with the mark set on it; a wide one moves the cursor
// two cells on. Without UTF-8 a character that has no stand-in is '?', and a wide one '?'
// and a blank, so that what follows stays in its place.
TEST(TerminalOutput, CharactersOfAnyScript) {
  struct Case {
    bool utf8;
    std::string sent;
  } const cases[] = {
      {true, "\x1b[1;1H\x1b[m\x0f\x1b[37m\x1b[40m\u042F\u4E2Dx\u00E9e\u0301"},
      {false, "\x1b[1;1H\x1b[m\x0f\x1b[37m\x1b[40m\x0f?? x?e"},
  };
  for (const auto& c : cases) {
    OutputWishes wishes;
    wishes.utf8 = c.utf8;
    TerminalOutput output = outputFor("screen", wishes);
    output.moveTo(0, 0);
    for (Cell cell : {Cell{U'\u042F', 7, 0}, Cell{U'\u4E2D', 7, 0}, Cell{U'x', 7, 0},
                      Cell{U'\u00E9', 7, 0}, Cell{U'e', 7, 0, U'\u0301'}}) {
      output.draw(cellStyle(cell, output.cellColours()));
    }
    output.moveTo(0, 6);  // where the cursor is already
    EXPECT_EQ(output.pending(), c.sent) << c.utf8;
  }
}

// The cursor goes where the description says: what tparm and tputs make of its cup string,
// whether or not it is the ANSI one (vt100's asks for padding too).
TEST(TerminalOutput, TheCursorGoesWhereTheDescriptionSays) {
  static std::string wanted;
  const auto catchByte = [](int c) {
    wanted.push_back(static_cast<char>(c));
    return c;
  };
  for (const char* term : {"tmux-256color", "xterm", "linux", "vt100", "ansi", "screen"}) {
    TerminalOutput output = outputFor(term, true, {100, 200});
    wanted.clear();
    for (auto [row, col] : {std::pair{0, 0}, {0, 79}, {24, 0}, {9, 10}, {99, 199}}) {
      output.moveTo(row, col);
      ::tputs(::tiparm(terminfo::string("cup"), row, col), 1, catchByte);
    }
    EXPECT_EQ(output.pending(), wanted) << term;
  }
}

// A run of cells of one look sends what drawing them one by one sends: on terminals with
// and without colours, the ANSI cursor string and another, one that keeps its last cell and
// one that would scroll, with and without UTF-8 and colours. The run holds ASCII, box pieces
// with ASCII right after them, a control code, a wide character, a mark, and is drawn twice
// (the second time from the state the first left), mid-screen and along the last row to its
// last cell.
TEST(TerminalOutput, ARunSendsWhatCellByCellDrawingSends) {
  // "Menu ══A", a control code, a wide character and its right half, "be" (a mark to go on
  // the e), "1~ ".
  std::u32string row = U"Menu \u2550\u2550A\x01\u4E2D?be1~ ";
  row[10] = Cell::kRightHalf;
  const size_t count = row.size();
  for (const char* term : {"tmux-256color", "xterm-16color", "vt100", "ansi", "linux"}) {
    for (int wish = 0; wish < 4; ++wish) {
      OutputWishes wishes;
      wishes.utf8 = (wish & 1) == 0;
      wishes.coloursRefused = (wish & 2) != 0;
      // Yellow on blue, bright white blinking on blue, white on white (only its colour shows).
      for (auto [fg, bg] : {std::pair{14, 1}, std::pair{31, 1}, std::pair{7, 7}}) {
        for (int at : {3, 24}) {  // a row mid-screen; the last row, to its last column
          const int col = at == 24 ? 80 - static_cast<int>(count) : 5;
          std::vector<Cell> cells(count);
          for (size_t i = 0; i < count; ++i) {
            cells[i] = Cell{row[i], static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
          }
          cells[12].mark = U'\u0301';
          // Both from one load of the description: a second load frees the first's strings.
          TerminalOutput byRun = outputFor(term, wishes);
          TerminalOutput byCell(-1, wishes);
          byCell.resize({25, 80});
          const CellLook look = cellLook(cells[0].fg, cells[0].bg, byRun.cellColours());
          // The same again, from where the first drawing left the terminal's state.
          for (int pass = 0; pass < 2; ++pass) {
            byRun.drawRun(look, cells.data(), count, at, col);
            for (size_t i = 0; i < count; ++i) {
              if (cells[i].ch == Cell::kRightHalf) continue;
              byCell.moveTo(at, col + static_cast<int>(i));
              byCell.draw(cellStyle(cells[i], byCell.cellColours()));
            }
          }
          EXPECT_EQ(byRun.pending(), byCell.pending())
              << term << " utf8 " << wishes.utf8 << " no colours " << wishes.coloursRefused
              << " fg " << fg << " row " << at;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orbloft
