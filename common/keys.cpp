/*
 * Converts PC keys to text, to readable test output and from ASCII characters to their Alt keys,
 * by arithmetic on scan codes and a table for the letters, which follow no alphabetical order.
 */
#include "common/keys.h"

#include <ostream>

#include "common/utf8.h"

namespace orbloft {

namespace {

// The PC scan codes of the letter keys A ... Z.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

std::string Key::text() const {
  // The brace list keeps the leading zero character, at which a C string would end.
  if (isExtended()) return std::string{'\0', static_cast<char>(scan)};
  return utf8Of(code);
}

void PrintTo(Key key, std::ostream* out) {
  if (key.isExtended()) {
    *out << "0;" << int{key.scan};
  } else if (key.code > ' ' && key.code < 127) {
    *out << "'" << static_cast<char>(key.code) << "'";
  } else {
    *out << static_cast<uint32_t>(key.code);
  }
}

std::optional<int> functionKeyNumber(Key key) {
  // Scan 59 gives 1 and 68 gives 10; F11 and F12 lie outside this run and give nothing.
  if (key.isExtended() && key.scan >= 59 && key.scan <= 68) return key.scan - 58;
  return std::nullopt;
}

std::optional<Key> altKey(uint8_t ascii) {
  if (ascii >= 'a' && ascii <= 'z') ascii = static_cast<uint8_t>(ascii - 'a' + 'A');
  // For 'f', raised to 'F', index 5 gives scan 33, the same key as kAltF.
  if (ascii >= 'A' && ascii <= 'Z') return Key::extended(kLetterScan[ascii - 'A']);
  if (ascii >= '1' && ascii <= '9') return Key::extended(static_cast<uint8_t>(120 + ascii - '1'));
  if (ascii == '0') return Key::extended(129);
  return std::nullopt;
}

}  // namespace orbloft
