// Reads keys raw from the terminal and decodes them, in waits that end with a key, at a
// deadline, when a noted signal wakes the program, or when the terminal has gone away.
#pragma once

#include <chrono>
#include <optional>

#include "common/key_decoder.h"

namespace orbloft {

class KeyReader {
 public:
  using Time = KeyDecoder::Time;

  enum class Wake { kKey, kDeadline, kSignal, kHangUp };
  struct Event {
    Wake wake;
    Key key{};  // for kKey
  };

  KeyReader(int fd, bool utf8, std::chrono::milliseconds escDelay)
      : fd_(fd), utf8_(utf8), escDelay_(escDelay), decoder_(utf8, escDelay) {}

  // Waits for a key until `deadline` (nothing: without limit). The terminal is read at
  // least once, so that a deadline already past polls; a held Esc settles on time even
  // when the deadline is later.
  Event next(std::optional<Time> deadline);
  // Forgets bytes held back (another program has had the terminal).
  void forget() { decoder_ = KeyDecoder(utf8_, escDelay_); }

 private:
  int fd_;
  bool utf8_;
  std::chrono::milliseconds escDelay_;
  KeyDecoder decoder_;
};

}  // namespace orbloft
