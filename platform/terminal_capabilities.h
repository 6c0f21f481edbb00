// What the terminal in use can show, found once at the start and read by its drawing.
#pragma once

namespace orbloft {

struct TerminalCapabilities {
  bool utf8 = true;             // the locale is UTF-8: every CP437 glyph is drawn as itself
  bool sixteenColours = false;  // bright foregrounds are colours 8-15, not bold
};

}  // namespace orbloft
