#include "common/key_decoder.h"

#include "common/key_sequences.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

constexpr uint8_t kEscByte = 27;
// Controls from here (29 to 31) are no PC key of the table; 28 is Ctrl-\, the quit key.
constexpr uint8_t kFirstUnusedControl = 29;
// An escape sequence longer than this is too long for any key: it is dropped whole.
constexpr size_t kLongestSequence = 64;
// The length of the escape sequence at the start of `held` (ESC [ or ESC O), by the grammar
// of such sequences, whether the table knows it or not; 0 while it is unfinished. A byte
// that cannot continue it breaks it off just before that byte.
size_t sequenceLength(std::string_view held) {
  // The older mouse report: ESC [ M and three bytes of any value.
  constexpr std::string_view kMouseBytes = "\x1B[M";
  constexpr size_t kMouseBytesLength = kMouseBytes.size() + 3;
  if (held.starts_with(kMouseBytes))
    return held.size() >= kMouseBytesLength ? kMouseBytesLength : 0;
  size_t at = 2;
  if (held[1] == 'O') {
    // SS3: ESC O and a final, or the older ESC O 5 P with a modifier first.
    while (at < held.size() && held[at] >= '0' && held[at] <= '9') ++at;
  } else if (held.size() >= 3 && held[2] == '[') {
    // The Linux console's F1 ... F5: ESC [ [ A ... ESC [ [ E.
    at = 3;
  } else {
    // CSI: ESC [, parameters (0x30-0x3F), intermediates (0x20-0x2F), a final (0x40-0x7E).
    while (at < held.size() && held[at] >= 0x30 && held[at] <= 0x3F) ++at;
    while (at < held.size() && held[at] >= 0x20 && held[at] <= 0x2F) ++at;
  }
  if (at >= held.size()) return 0;
  auto last = static_cast<uint8_t>(held[at]);
  return last >= 0x40 && last <= 0x7E ? at + 1 : at;
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, std::chrono::milliseconds escDelay,
                       std::vector<DescribedKey> described)
    : utf8_(utf8), escDelay_(escDelay) {
  for (auto& row : described) {
    const bool escape = row.bytes.size() >= 2 && row.bytes[0] == static_cast<char>(kEscByte);
    if (escape && row.bytes.size() <= kLongestSequence) described_.push_back(std::move(row));
  }
}

void KeyDecoder::feed(std::string_view bytes, Time now) {
  settleIfDue(now);
  if (!cutReport_.empty() && now > cutReportUntil_) cutReport_.clear();
  held_.append(bytes);
  lastByte_ = now;
  decodeHeld(false);
}

std::optional<TerminalInput> KeyDecoder::take(Time now) {
  settleIfDue(now);
  if (ready_.empty()) return std::nullopt;
  TerminalInput input = ready_.front();
  ready_.pop_front();
  return input;
}

void KeyDecoder::forget() {
  held_.clear();
  overlong_ = false;
  cutReport_.clear();
  ready_.clear();
}

std::optional<KeyDecoder::Time> KeyDecoder::settlesAt() const {
  if (held_.empty()) return std::nullopt;
  return lastByte_ + escDelay_;
}

void KeyDecoder::settleIfDue(Time now) {
  if (!held_.empty() && now - lastByte_ >= escDelay_) decodeHeld(true);
}

void KeyDecoder::decodeHeld(bool settled) {
  while (!held_.empty()) {
    size_t used = decodeOne(settled);
    if (used == 0) {
      if (!settled) break;
      used = held_.size();  // never finished: dropped
    }
    held_.erase(0, used);
  }
}

size_t KeyDecoder::decodeOne(bool settled) {
  if (!cutReport_.empty()) {
    if (size_t rest = restOfCutReport(); rest > 0) return rest;
  }
  auto byte = static_cast<uint8_t>(held_[0]);
  if (byte == kEscByte) return decodeEscape(settled);
  if (byte >= 0x80) {
    if (utf8_) return decodeUtf8(settled);
    emitCharacter(byte);  // Latin-1
    return 1;
  }
  if (auto key = sequenceInput(held_.substr(0, 1))) {
    emit(key);  // Enter, Backspace
  } else if (byte != 0 && byte < kFirstUnusedControl) {
    emit(Key::character(byte));  // Tab, Ctrl-A ... Ctrl-Z, Ctrl-\ (the quit key)
  } else if (byte >= ' ') {
    emit(Key::character(byte));  // printable
  }
  return 1;
}

size_t KeyDecoder::decodeEscape(bool settled) {
  if (auto used = decodeDescribed(settled)) return *used;
  std::string_view held = held_;
  if (held.size() < 2) {
    if (settled) emit(keys::kEsc);  // Esc on its own
    return settled ? 1 : 0;
  }
  auto second = static_cast<uint8_t>(held[1]);
  if (second == '[' || second == 'O') {
    size_t length = sequenceLength(held);
    if (length == 0) {
      if (!settled) {
        if (held.size() < kLongestSequence) return 0;
        // Too long for a key: only its start and the last byte it took are kept, which is
        // enough to find where it ends, so that however the bytes come, none of it arrives.
        held_.erase(2, held_.size() - 3);
        overlong_ = true;
        return 0;
      }
      // Alt-O with nothing after it; any other unfinished sequence is dropped. What may be
      // the start of a mouse report is kept, so that its rest is known when it comes.
      if (held == "\x1BO") emit(altKey('O'));
      if (!overlong_ && mouseReportPart(held) == MouseReportPart::kStart) {
        cutReport_ = held;
        cutReportUntil_ = lastByte_ + kMouseReportRest;
      }
      overlong_ = false;
      return held.size();
    }
    if (!overlong_) emit(sequenceInput(held.substr(0, length)));
    overlong_ = false;
    return length;
  }
  // Esc twice, or Alt-Esc: the first is a lone Esc, the second starts anew.
  if (second == kEscByte) {
    emit(keys::kEsc);
    return 1;
  }
  if (second >= 0x80) return 1;  // Alt with a non-ASCII character: the Esc is dropped
  emit(altKey(second));          // Alt + key: the Esc followed at once by the key
  return 2;
}

std::optional<size_t> KeyDecoder::decodeDescribed(bool settled) {
  if (described_.empty() || overlong_) return std::nullopt;
  const DescribedKey* found = nullptr;
  bool longerMayCome = false;
  for (const auto& row : described_) {
    if (held_.starts_with(row.bytes)) {
      if (found == nullptr || row.bytes.size() > found->bytes.size()) found = &row;
    } else if (row.bytes.starts_with(held_)) {
      longerMayCome = true;
    }
  }
  if (longerMayCome && !settled) return 0;
  if (found == nullptr) return std::nullopt;
  emit(found->key);
  return found->bytes.size();
}

size_t KeyDecoder::restOfCutReport() {
  size_t used = 0;
  while (used < held_.size()) {
    const std::string longer = cutReport_ + held_[used];
    const MouseReportPart part = mouseReportPart(longer);
    if (part == MouseReportPart::kNone) {
      cutReport_.clear();
      break;
    }
    ++used;
    if (part == MouseReportPart::kWhole) {
      cutReport_.clear();
      break;
    }
    cutReport_ = longer;
  }
  return used;
}

size_t KeyDecoder::decodeUtf8(bool settled) {
  Utf8Step step = readUtf8(held_);
  if (step.kind == Utf8Step::kIncomplete) return settled ? step.length : 0;
  if (step.kind == Utf8Step::kCharacter) emitCharacter(step.point);
  return step.length;
}

std::vector<TerminalInput> decodeInput(std::string_view bytes, bool utf8) {
  KeyDecoder decoder(utf8);
  KeyDecoder::Time start{};
  decoder.feed(bytes, start);
  std::vector<TerminalInput> out;
  while (auto input = decoder.take(start + KeyDecoder::kEscDelay)) out.push_back(*input);
  return out;
}

std::vector<Key> decodeKeys(std::string_view bytes, bool utf8) {
  std::vector<Key> keys;
  for (const TerminalInput& input : decodeInput(bytes, utf8)) {
    if (const Key* key = std::get_if<Key>(&input)) keys.push_back(*key);
  }
  return keys;
}

}  // namespace orbloft
