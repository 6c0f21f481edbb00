/*
 * Finds the last row that is not blank, then trims and converts the rows up to it; a blank screen
 * gives an empty string.
 */
#include "platform/exit_text.h"

#include "common/cp437.h"
#include "platform/line_drawing.h"

namespace orbloft {

std::string exitText(const Screen& screen, bool utf8) {
  int last = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (screen.rowText(row).find_first_not_of(' ') != std::string::npos) last = row;
  }
  std::string out;
  for (int row = 1; row <= last; ++row) {
    std::string text = screen.rowText(row);
    // On a blank row npos + 1 wraps to 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    if (utf8) {
      out += cp437ToUtf8(text);
    } else {
      for (char c : text) out += fallbackGlyph(static_cast<uint8_t>(c)).ascii;
    }
    out += '\n';
  }
  return out;
}

}  // namespace orbloft
