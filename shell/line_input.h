// Lines typed with echo at the cursor: the system's line input, and the echoed line it is
// made of, which the print job's answers use as well.
#pragma once

#include <optional>
#include <string>

#include "common/keys.h"
#include "common/screen.h"
#include "common/terminal.h"

namespace orbloft {

// A line typed with echo from the cursor, by the rules that the system's line input and the
// print job's answers share: a character from 32 up is added while there is room,
// Backspace takes back the last one, Enter ends the line, other keys do nothing; the
// terminal's cursor shows where the next character goes. Esc means different things to the
// two (the line input erases the line, a print question is left with it), so each caller
// acts on Esc itself. The shell's text field has rules of its own (a full field's last
// character is replaced, Backspace leaves blanks, the cursor is a blinking block) and its
// own code.
class EchoedLine {
 public:
  // Starts at the cursor, with room for `room` characters (they may go on over rows).
  EchoedLine(Screen& screen, int room);
  // Hides the cursor again.
  ~EchoedLine();
  EchoedLine(const EchoedLine&) = delete;
  EchoedLine& operator=(const EchoedLine&) = delete;

  // Takes one key; true when it ends the line.
  bool take(Key key);
  // Erases the whole line.
  void erase();
  const std::string& text() const { return text_; }

 private:
  // Puts the cursor after the first `length` characters.
  void place(size_t length);
  // Draws the text and blanks the `erased` cells after it.
  void redraw(size_t erased);

  Screen& screen_;
  int startOffset_;
  int room_;
  std::string text_;
};

// The room from the cursor to the last column but one of its row: a line typed there stays
// on the row, and the cursor waits after it.
int roomOnRow(const Screen& screen);

// Reads a line at the cursor with echo: Enter ends it, Backspace erases the last character,
// Esc erases the whole line. What is typed past the room on the cursor's row is taken and
// dropped, unseen, so that the line never runs over what the rows below show. Nothing when
// Ctrl-\ ends the program instead.
std::optional<std::string> lineInput(Screen& screen, Terminal& terminal);

}  // namespace orbloft
