// The decoding of what a terminal sends into PC keys and mouse reports, by the table of key
// sequences.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/key_sequences.h"
#include "common/keys.h"
#include "common/terminal_input.h"

namespace orbloft {

// Turns the bytes a terminal sends into PC keys and mouse reports. It is fed bytes with the
// time they arrived. An Esc, or an unfinished sequence, is held until more bytes come; when
// none follow within the Esc delay, what is held is settled: a lone Esc is the Esc key, an
// unfinished sequence is dropped. Sequences it does not know are dropped whole: they
// never arrive as characters. Nor does the rest of a mouse report cut off by the delay,
// when it comes soon after.
class KeyDecoder {
 public:
  using Time = std::chrono::steady_clock::time_point;
  // How long after a byte a following one still belongs to the same key sequence.
  static constexpr std::chrono::milliseconds kEscDelay{25};
  // How long after a mouse report cut off by the Esc delay what comes can be its rest.
  static constexpr std::chrono::milliseconds kMouseReportRest{1000};

  // utf8: the terminal sends UTF-8; otherwise bytes 128-255 are taken as Latin-1.
  // `described`: the keys of the terminal's own description, looked for before the table's
  // rows; only sequences of an Esc and more are taken, so that no control key changes.
  explicit KeyDecoder(bool utf8 = true, std::chrono::milliseconds escDelay = kEscDelay,
                      std::vector<DescribedKey> described = {});

  // Bytes that arrived at `now`. What was held from before settles first when nothing
  // came for the Esc delay.
  void feed(std::string_view bytes, Time now);
  // The next key or mouse report at `now`, settling what is held when the Esc delay has
  // passed.
  std::optional<TerminalInput> take(Time now);
  // When what is held settles if nothing more arrives; nothing when nothing is held.
  std::optional<Time> settlesAt() const;
  // Drops what is held (another program has had the terminal).
  void forget();

 private:
  // Settles what is held once the Esc delay has passed since its last byte.
  void settleIfDue(Time now);
  // Decodes what is held; `settled`: nothing more will come for it.
  void decodeHeld(bool settled);
  // Decodes from the start of held_; returns the bytes used, 0 when more are needed.
  size_t decodeOne(bool settled);
  // The same for what starts with an Esc: a sequence, Alt + key, or a lone Esc.
  size_t decodeEscape(bool settled);
  // The same for a sequence of the terminal's own description; nothing when none is or can
  // become one.
  std::optional<size_t> decodeDescribed(bool settled);
  // The bytes from the start of held_ that are the rest of a mouse report cut off before.
  size_t restOfCutReport();
  // The same for a UTF-8 character.
  size_t decodeUtf8(bool settled);
  // Delivers a key or a report, if there is one.
  void emit(std::optional<TerminalInput> input) {
    if (input) ready_.push_back(*input);
  }
  void emit(Key key) { ready_.push_back(key); }
  // A typed character past ASCII, in any script.
  void emitCharacter(char32_t c) {
    // A C1 control code is no key a user types.
    if (c >= 0xA0) ready_.push_back(Key::character(c));
  }

  bool utf8_;
  std::chrono::milliseconds escDelay_;
  std::vector<DescribedKey> described_;
  std::string held_;
  bool overlong_ = false;  // held_ is what is left of a sequence too long for any key
  Time lastByte_{};
  // The start of a mouse report that the delay cut off, while its rest may still come.
  std::string cutReport_;
  Time cutReportUntil_{};
  std::deque<TerminalInput> ready_;
};

// All keys and reports of a byte string, as if it arrived at once and then nothing more.
std::vector<TerminalInput> decodeInput(std::string_view bytes, bool utf8 = true);
// The keys of a byte string alone, the same way.
std::vector<Key> decodeKeys(std::string_view bytes, bool utf8 = true);

}  // namespace orbloft
