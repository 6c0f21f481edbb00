// The decoding of what a terminal sends into PC keys, by the table of key sequences.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/keys.h"

namespace orbloft {

// Turns the bytes a terminal sends into PC keys. It is fed bytes with the time they
// arrived. An Esc, or an unfinished sequence, is held until more bytes come; when none
// follow within the Esc delay, what is held is settled: a lone Esc is the Esc key, an
// unfinished sequence is dropped. Sequences it does not know are dropped whole: they
// never arrive as characters.
class KeyDecoder {
 public:
  using Time = std::chrono::steady_clock::time_point;
  // How long after a byte a following one still belongs to the same key sequence.
  static constexpr std::chrono::milliseconds kEscDelay{25};

  // utf8: the terminal sends UTF-8; otherwise bytes 128-255 are taken as Latin-1.
  explicit KeyDecoder(bool utf8 = true, std::chrono::milliseconds escDelay = kEscDelay)
      : utf8_(utf8), escDelay_(escDelay) {}

  // Bytes that arrived at `now`. What was held from before settles first when nothing
  // came for the Esc delay.
  void feed(std::string_view bytes, Time now);
  // The next key at `now`, settling what is held when the Esc delay has passed.
  std::optional<Key> take(Time now);
  // When what is held settles if nothing more arrives; nothing when nothing is held.
  std::optional<Time> settlesAt() const;

 private:
  // Settles what is held once the Esc delay has passed since its last byte.
  void settleIfDue(Time now);
  // Decodes what is held; `settled`: nothing more will come for it.
  void decodeHeld(bool settled);
  // Decodes from the start of held_; returns the bytes used, 0 when more are needed.
  size_t decodeOne(bool settled);
  // The same for what starts with an Esc: a sequence, Alt + key, or a lone Esc.
  size_t decodeEscape(bool settled);
  // The same for a UTF-8 character.
  size_t decodeUtf8(bool settled);
  // Delivers a key, if there is one.
  void emit(std::optional<Key> key) {
    if (key) ready_.push_back(*key);
  }
  // A typed character that has a CP437 form; others are ignored.
  void emitCharacter(std::optional<uint8_t> c) {
    if (c) ready_.push_back(Key::character(*c));
  }

  bool utf8_;
  std::chrono::milliseconds escDelay_;
  std::string held_;
  bool overlong_ = false;  // held_ is what is left of a sequence too long for any key
  Time lastByte_{};
  std::deque<Key> ready_;
};

// All keys of a byte string, as if it arrived at once and then nothing more.
std::vector<Key> decodeKeys(std::string_view bytes, bool utf8 = true);

}  // namespace orbloft
