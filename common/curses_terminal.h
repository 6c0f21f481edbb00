// The real terminal: draws the screen model with ncursesw and reads keys from the tty.
#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "common/keys.h"
#include "common/screen.h"
#include "common/speaker.h"
#include "common/terminal.h"

namespace orbloft {

class CursesTerminal : public Terminal, public Speaker {
 public:
  // Takes over the terminal: raw keys, no echo, hidden cursor, the PC palette.
  explicit CursesTerminal(Screen& screen);
  // Restores the terminal as it was found.
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  // The child finds the terminal's normal screen cleared, with the screen's text on it.
  void release() override;
  void reclaim() override;
  void beep() override;

  // Gives the terminal back for good. With `keepText`, the terminal's normal screen is
  // cleared and the text on the screen (the program's last message) written on it, so that
  // it stays in sight after the program has ended.
  void close(bool keepText);

 private:
  void present();
  void drawCells();
  void drawBorder();
  void drawTooSmallNotice();
  // Takes the terminal's size; `repaint` when what it shows may no longer be what was drawn.
  void takeSize(bool repaint);
  void handleSignals();
  void writeScreenText() const;

  Screen& screen_;
  KeyDecoder decoder_;
  bool open_ = false;
  bool released_ = false;
  bool utf8_ = true;
  bool sixteenColours_ = false;
  bool tooSmall_ = false;
  bool allDrawn_ = false;  // shown_ matches the terminal
  int lines_ = 0;
  int cols_ = 0;
  uint64_t drawnRevision_ = 0;
  int drawnBorder_ = -1;
  std::array<Cell, Screen::kRows * Screen::kCols> shown_{};
  std::chrono::steady_clock::time_point lastByte_{};
};

}  // namespace orbloft
