#include "platform/terminal_output.h"

#include <gtest/gtest.h>

#include "common/cp437.h"
#include "platform/terminal_type.h"

namespace orbloft {
namespace {

// The cell of `glyph` in PC colours, styled for the colours of `output`.
CellStyle styled(uint8_t glyph, uint8_t fg, uint8_t bg, const TerminalOutput& output) {
  return cellStyle(Cell{pcGlyph(static_cast<char>(glyph)), fg, bg}, output.sixteenColours());
}

// An output on the system's description of `term`, the terminal being `size`.
TerminalOutput outputFor(const char* term, bool utf8, TerminalSize size = {25, 80}) {
  EXPECT_TRUE(loadTerminalType(term).known) << term;
  TerminalOutput output(-1, utf8);
  output.resize(size);
  return output;
}

// Cells in one style set it once; a change of colour sends only that colour; an attribute
// turned off turns all off, and the colours are set again.
TEST(TerminalOutput, StylesAreSentOnlyWhereTheyChange) {
  TerminalOutput output = outputFor("tmux-256color", true);
  ASSERT_TRUE(output.sixteenColours());
  output.moveTo(0, 0);
  output.draw(styled('A', 2, 1, output));
  output.draw(styled(0xC4, 2, 1, output));
  output.draw(styled('B', 14, 1, output));
  output.draw(styled('C', 14 + 16, 1, output));
  output.draw(styled('D', 14, 1, output));
  EXPECT_EQ(output.pending(),
            "\x1b[1;1H\x1b[m\x0f\x1b[32m\x1b[44mA\u2500"
            "\x1b[93mB"
            "\x1b[5mC"
            "\x1b[m\x0f\x1b[93m\x1b[44mD");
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
  EXPECT_EQ(output.pending(), "\x1b[4;5H\x1b[?25l\x1b[m\x0f\x1b[37m\x1b[40mx");
  output.flush();
  EXPECT_EQ(output.pending(), "");
}

// Without UTF-8, box pieces go by the terminal's line-drawing set, and the set is left for
// other characters; a glyph without an ASCII stand-in is '?'.
TEST(TerminalOutput, LineDrawingWithoutUtf8) {
  TerminalOutput output = outputFor("screen", false);
  ASSERT_FALSE(output.sixteenColours());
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
      {"tmux-256color", "\x1b[2;2H\x1b[m\x0f\x1b[37m\x1b[40mab"},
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
    TerminalOutput output = outputFor("screen", c.utf8);
    output.moveTo(0, 0);
    for (Cell cell : {Cell{U'\u042F', 7, 0}, Cell{U'\u4E2D', 7, 0}, Cell{U'x', 7, 0},
                      Cell{U'\u00E9', 7, 0}, Cell{U'e', 7, 0, U'\u0301'}}) {
      output.draw(cellStyle(cell, output.sixteenColours()));
    }
    output.moveTo(0, 6);  // where the cursor is already
    EXPECT_EQ(output.pending(), c.sent) << c.utf8;
  }
}

}  // namespace
}  // namespace orbloft
