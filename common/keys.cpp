#include "common/keys.h"

#include <charconv>

#include "common/cp437.h"

namespace orbloft {

namespace {

constexpr uint8_t kEscByte = 27;

// The PC scan codes of the letter keys A ... Z.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The parameters of a CSI sequence, "1;5" -> {1, 5}; an empty parameter reads as 0.
std::vector<int> csiParameters(std::string_view text) {
  std::vector<int> values;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

// A function key F1 ... F10 with the modifiers of an xterm parameter (1 none, 2 Shift,
// 3 Alt, 5 Ctrl, and their sums); Ctrl wins over Alt, Alt over Shift.
Key functionKeyWith(int n, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (bits & 4) return keys::ctrlF(n);
  if (bits & 2) return keys::altF(n);
  if (bits & 1) return keys::shiftF(n);
  return keys::f(n);
}

// The key of "ESC [ n ~", with modifier m; nothing for numbers it does not know.
std::optional<Key> tildeKey(int n, int modifier) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return keys::kIns;
    case 3:
      return keys::kDel;
    case 4:
    case 8:
      return keys::kEnd;
    case 5:
      return keys::kPgUp;
    case 6:
      return keys::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return functionKeyWith(n - 10, modifier);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return functionKeyWith(n - 11, modifier);
    case 23:
      return modifier > 1 ? std::nullopt : std::optional(keys::kF11);
    case 24:
      return modifier > 1 ? std::nullopt : std::optional(keys::kF12);
    // The Linux console sends Shift-F1 ... Shift-F8 as these.
    case 25:
    case 26:
      return keys::shiftF(n - 24);
    case 28:
    case 29:
      return keys::shiftF(n - 25);
    case 31:
    case 32:
    case 33:
    case 34:
      return keys::shiftF(n - 26);
    default:
      return std::nullopt;
  }
}

// The key of a final letter shared by CSI and SS3 sequences (cursor keys, Home, End,
// F1-F4), with modifier m.
std::optional<Key> letterKey(char final, int modifier) {
  switch (final) {
    case 'A':
      return keys::kUp;
    case 'B':
      return keys::kDown;
    case 'C':
      return keys::kRight;
    case 'D':
      return keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return keys::kEnd;
    case 'P':
      return functionKeyWith(1, modifier);
    case 'Q':
      return functionKeyWith(2, modifier);
    case 'R':
      return functionKeyWith(3, modifier);
    case 'S':
      return functionKeyWith(4, modifier);
    default:
      return std::nullopt;
  }
}

// The character of a keypad key in application mode ("ESC O p" is 0 ... ), or nothing.
std::optional<Key> keypadKey(char final) {
  if (final >= 'p' && final <= 'y') return Key::character(static_cast<uint8_t>('0' + final - 'p'));
  switch (final) {
    case 'M':
      return keys::kEnter;
    case 'j':
      return Key::character('*');
    case 'k':
      return Key::character('+');
    case 'l':
      return Key::character(',');
    case 'm':
      return Key::character('-');
    case 'n':
      return Key::character('.');
    case 'o':
      return Key::character('/');
    case 'X':
      return Key::character('=');
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Key::text() const {
  if (isExtended()) return std::string{'\0', static_cast<char>(scan)};
  return std::string(1, static_cast<char>(code));
}

std::optional<int> functionKeyNumber(Key key) {
  if (key.isExtended() && key.scan >= 59 && key.scan <= 68) return key.scan - 58;
  return std::nullopt;
}

std::optional<Key> altKey(uint8_t ascii) {
  if (ascii >= 'a' && ascii <= 'z') ascii = static_cast<uint8_t>(ascii - 'a' + 'A');
  if (ascii >= 'A' && ascii <= 'Z') return Key::extended(kLetterScan[ascii - 'A']);
  if (ascii >= '1' && ascii <= '9') return Key::extended(static_cast<uint8_t>(120 + ascii - '1'));
  if (ascii == '0') return Key::extended(129);
  return std::nullopt;
}

void KeyDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  while (!held_.empty()) {
    size_t used = decode(false);
    if (used == 0) break;
    held_.erase(0, used);
  }
}

void KeyDecoder::flush() {
  while (!held_.empty()) {
    size_t used = decode(true);
    held_.erase(0, used == 0 ? 1 : used);
  }
}

std::optional<Key> KeyDecoder::take() {
  if (ready_.empty()) return std::nullopt;
  Key key = ready_.front();
  ready_.pop_front();
  return key;
}

size_t KeyDecoder::decode(bool final) {
  auto byte = static_cast<uint8_t>(held_[0]);
  if (byte == kEscByte) return decodeEscape(final);
  if (byte >= 0x80) {
    if (utf8_) return decodeUtf8(final);
    if (auto c = unicodeToCp437(byte)) emit(Key::character(*c));
    return 1;
  }
  switch (byte) {
    case 13:
    case 10:
      emit(keys::kEnter);
      break;
    case 127:
    case 8:
      emit(keys::kBackspace);
      break;
    case 0:
    case 29:
    case 30:
    case 31:
      break;  // no PC key of the table
    default:
      emit(Key::character(byte));
      break;  // printable, Tab, Ctrl-A ... Ctrl-Z, and Ctrl-\ (the quit key)
  }
  return 1;
}

size_t KeyDecoder::decodeEscape(bool final) {
  if (held_.size() < 2) {
    if (!final) return 0;
    emit(keys::kEsc);
    return 1;
  }
  auto second = static_cast<uint8_t>(held_[1]);
  if (second == '[') return decodeCsi(final);
  if (second == 'O') {
    // SS3: "ESC O x", or the older "ESC O 5 P" with a modifier digit.
    size_t at = 2;
    while (at < held_.size() && held_[at] >= '0' && held_[at] <= '9') ++at;
    if (at >= held_.size()) {
      if (!final) return 0;
      if (held_.size() == 2) emit(*altKey('O'));  // Alt-O: nothing followed
      return held_.size();
    }
    int modifier = 1;
    std::from_chars(held_.data() + 2, held_.data() + at, modifier);
    char last = held_[at];
    if (auto key = letterKey(last, modifier)) {
      emit(*key);
    } else if (auto pad = keypadKey(last)) {
      emit(*pad);
    }
    return at + 1;
  }
  if (second == kEscByte) {
    // Esc pressed twice, or Alt-Esc: the first is a lone Esc, the second starts anew.
    emit(keys::kEsc);
    return 1;
  }
  if (second >= 0x80) return 1;  // Alt with a non-ASCII character: the Esc is dropped
  if (auto alt = altKey(second)) emit(*alt);
  return 2;  // Alt with another character: no key of the table
}

size_t KeyDecoder::decodeCsi(bool final) {
  // The Linux console's F1-F5: "ESC [ [ A" ... "ESC [ [ E".
  if (held_.size() >= 3 && held_[2] == '[') {
    if (held_.size() < 4) return final ? held_.size() : 0;
    char last = held_[3];
    if (last >= 'A' && last <= 'E') emit(keys::f(last - 'A' + 1));
    return 4;
  }
  // ESC [ parameters (0x30-0x3F) intermediates (0x20-0x2F) final (0x40-0x7E).
  size_t at = 2;
  while (at < held_.size() && held_[at] >= 0x30 && held_[at] <= 0x3F) ++at;
  size_t parametersEnd = at;
  while (at < held_.size() && held_[at] >= 0x20 && held_[at] <= 0x2F) ++at;
  if (at >= held_.size()) {
    constexpr size_t kLongestSequence = 64;
    if (!final && held_.size() < kLongestSequence) return 0;
    return held_.size();  // never finished: dropped
  }
  auto last = static_cast<uint8_t>(held_[at]);
  if (last < 0x40 || last > 0x7E) return at;  // broken off by another byte: dropped
  std::string_view parameters(held_.data() + 2, parametersEnd - 2);
  bool plain =
      parametersEnd == at && (parameters.empty() || (parameters[0] >= '0' && parameters[0] <= '9'));
  if (plain) {
    std::vector<int> values = csiParameters(parameters);
    int modifier = values.size() >= 2 ? values[1] : 1;
    std::optional<Key> key;
    if (last == '~') {
      key = tildeKey(values[0], modifier);
    } else {
      key = letterKey(static_cast<char>(last), modifier);
    }
    if (key) emit(*key);
  }
  return at + 1;
}

size_t KeyDecoder::decodeUtf8(bool final) {
  auto lead = static_cast<uint8_t>(held_[0]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || lead > 0xF4) return 1;  // a stray continuation byte or no lead byte
  char32_t point = lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if (i >= held_.size()) return final ? i : 0;
    auto next = static_cast<uint8_t>(held_[i]);
    if ((next & 0xC0) != 0x80) return i;  // broken sequence: dropped up to the next lead
    point = (point << 6) | (next & 0x3F);
  }
  if (auto c = unicodeToCp437(point)) emit(Key::character(*c));
  return length;
}

std::vector<Key> decodeKeys(std::string_view bytes, bool utf8) {
  KeyDecoder decoder(utf8);
  decoder.feed(bytes);
  decoder.flush();
  std::vector<Key> out;
  while (auto key = decoder.take()) out.push_back(*key);
  return out;
}

}  // namespace orbloft
