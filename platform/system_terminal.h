// The real terminal: draws the screen model by the terminal's description (terminfo) and
// reads keys raw from the tty. It brings together the pieces that do the work: the signal
// watch, the painter of the screen and its output, the key reader, the restoring of the
// terminal and the text left at the end.
#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "common/screen.h"
#include "common/speaker.h"
#include "common/terminal.h"
#include "platform/key_reader.h"
#include "platform/screen_painter.h"
#include "platform/signal_watch.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_output.h"

namespace orbloft {

class SystemTerminal : public Terminal, public Speaker {
 public:
  // Takes over the terminal: raw keys, no echo, hidden cursor, the PC palette, the mouse.
  explicit SystemTerminal(Screen& screen);
  // Restores the terminal as it was found.
  ~SystemTerminal() override;
  SystemTerminal(const SystemTerminal&) = delete;
  SystemTerminal& operator=(const SystemTerminal&) = delete;

  std::optional<Key> waitKey(std::chrono::milliseconds timeout) override;
  void show() override { present(); }
  // The child finds the terminal's normal screen cleared, with the screen's text on it.
  void release() override;
  void reclaim() override;
  void beep() override;

  // Gives the terminal back for good. With `keepText`, the terminal's normal screen is
  // cleared and the text on the screen (the program's last message) written on it, so that
  // it stays in sight after the program has ended.
  void close(bool keepText);

 private:
  // Shows the screen as it is now.
  void present();
  // Takes the terminal's size; what it shows is drawn again in full.
  void takeSize();
  // Acts on the signals noted: a request to end is thrown, a resize taken, a stop made
  // with the terminal given back meanwhile.
  void actOnSignals();
  // Turns a mouse report into the keys it stands for on the screen, which the next waits
  // return.
  void takeMouse(const MouseReport& report);
  // Takes the terminal's screen and modes for drawing; gives them back.
  void takeOver();
  void giveBack();
  void writeExitText();

  Screen& screen_;
  // Declared first: its handlers stay until the terminal has been given back.
  SignalWatch signals_;
  CrashGuard crashGuard_;
  TerminalCapabilities capabilities_;
  std::optional<TerminalOutput> output_;
  std::optional<ScreenPainter> painter_;
  std::optional<KeyReader> reader_;
  std::deque<Key> mouseKeys_;  // the keys of a click or a turn of the wheel, still to come
  bool open_ = false;
  bool released_ = false;
};

}  // namespace orbloft
