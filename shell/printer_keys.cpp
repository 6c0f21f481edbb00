#include "shell/printer_keys.h"

#include <chrono>
#include <utility>

namespace orbloft {

PrinterKeys::PrinterKeys(Printer& printer, Terminal& terminal)
    : printer_(printer), terminal_(terminal) {
  printer_.watchWhileWaiting([this] { return watch(); });
}

PrinterKeys::~PrinterKeys() {
  printer_.watchWhileWaiting(nullptr);
}

bool PrinterKeys::line(std::string_view text) {
  const bool sent = printer_.printLine(text);
  raiseEndRequest();
  return sent;
}

bool PrinterKeys::endJob() {
  const bool ended = printer_.endJob();
  raiseEndRequest();
  return ended;
}

void PrinterKeys::readPressed() {
  // The keys after F2 or Ctrl-\ are left for what comes next.
  while (auto key = terminal_.waitKey(std::chrono::milliseconds(0))) {
    if (*key == keys::f(2)) {
      f2_ = true;
      return;
    }
    if (*key == keys::kQuit && left_ != Outcome::kQuit) {
      left_ = Outcome::kQuit;
      return;
    }
  }
}

bool PrinterKeys::takeF2() {
  return std::exchange(f2_, false);
}

bool PrinterKeys::takeWayOut(Key key) {
  if (key == keys::f(2)) f2_ = true;
  const std::optional<Outcome> out = wayOut(key);
  if (!out || left_ == Outcome::kQuit) return false;
  left_ = out;
  return true;
}

bool PrinterKeys::watch() {
  // Once a wait was given up, the screen is on its way out: the job's end is not waited for.
  if (givenUp_) return true;
  try {
    while (auto key = terminal_.waitKey(std::chrono::milliseconds(0))) {
      if (takeWayOut(*key)) {
        givenUp_ = true;  // the keys after it are left for what comes next
        break;
      }
    }
  } catch (const EndRequested& request) {  // raised again once the printer has returned
    endRequest_ = request;
    givenUp_ = true;
  }
  return givenUp_;
}

void PrinterKeys::raiseEndRequest() {
  if (auto request = std::exchange(endRequest_, std::nullopt)) throw *request;
}

}  // namespace orbloft
