// Reads keys raw from the terminal and decodes them, in waits that end with a key, at a
// deadline, when a noted signal wakes the program, or when the terminal has gone away.
#pragma once

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "common/key_decoder.h"

namespace orbloft {

class KeyReader {
 public:
  using Time = KeyDecoder::Time;

  enum class Wake { kKey, kDeadline, kSignal, kHangUp };
  struct Event {
    Wake wake;
    TerminalInput input{};  // for kKey: the key, or a report of the mouse
  };

  // `described`: the keys of the terminal's own description (the decoder's).
  KeyReader(int fd, bool utf8, std::chrono::milliseconds escDelay,
            std::vector<DescribedKey> described = {})
      : fd_(fd), decoder_(utf8, escDelay, std::move(described)) {}

  // Waits for a key or a mouse report until `deadline` (nothing: without limit). The
  // terminal is read at least once, so that a deadline already past polls; a held Esc
  // settles on time even when the deadline is later.
  Event next(std::optional<Time> deadline);
  // Forgets bytes held back (another program has had the terminal).
  void forget() { decoder_.forget(); }

 private:
  int fd_;
  KeyDecoder decoder_;
};

}  // namespace orbloft
