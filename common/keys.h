// PC keys: what a keyboard read returns, their names and codes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orbloft {

// A key as a PC keyboard read returns it: one character (any Unicode character typed, in any
// script), or character 0 followed by the key's scan code (an extended key).
struct Key {
  char32_t code = 0;  // the character; 0 for an extended key
  uint8_t scan = 0;   // the scan code of an extended key

  static constexpr Key character(char32_t c) { return Key{c, 0}; }
  static constexpr Key extended(uint8_t s) { return Key{0, s}; }
  constexpr bool isExtended() const { return code == 0; }
  // The one or two characters of the key in UTF-8, as the system's texts compare them.
  std::string text() const;
  friend constexpr bool operator==(Key, Key) = default;
};

// Writes a key readably ('a', 13, 0;59) where a test reports it.
void PrintTo(Key key, std::ostream* out);

namespace keys {
inline constexpr Key kEnter = Key::character(13);
inline constexpr Key kBackspace = Key::character(8);
inline constexpr Key kTab = Key::character(9);
inline constexpr Key kEsc = Key::character(27);
inline constexpr Key kCtrlK = Key::character(11);
// Ctrl-\, character 28 as a PC keyboard gives it: the shell's way out at any screen.
inline constexpr Key kQuit = Key::character(28);
inline constexpr Key kUp = Key::extended(72);
inline constexpr Key kDown = Key::extended(80);
inline constexpr Key kLeft = Key::extended(75);
inline constexpr Key kRight = Key::extended(77);
inline constexpr Key kPgUp = Key::extended(73);
inline constexpr Key kPgDn = Key::extended(81);
inline constexpr Key kHome = Key::extended(71);
inline constexpr Key kEnd = Key::extended(79);
inline constexpr Key kIns = Key::extended(82);
inline constexpr Key kDel = Key::extended(83);
inline constexpr Key kF11 = Key::extended(133);
inline constexpr Key kF12 = Key::extended(134);
inline constexpr Key kAltF = Key::extended(33);
inline constexpr Key kAltB = Key::extended(48);
inline constexpr Key kAltM = Key::extended(50);

// F1 ... F10 (n = 1 ... 10), plain and with Shift, Ctrl or Alt held.
constexpr Key f(int n) {
  return Key::extended(static_cast<uint8_t>(58 + n));
}
constexpr Key shiftF(int n) {
  return Key::extended(static_cast<uint8_t>(83 + n));
}
constexpr Key ctrlF(int n) {
  return Key::extended(static_cast<uint8_t>(93 + n));
}
constexpr Key altF(int n) {
  return Key::extended(static_cast<uint8_t>(103 + n));
}
}  // namespace keys

// The number 1 ... 10 of a plain function key F1 ... F10, or nothing.
std::optional<int> functionKeyNumber(Key key);

// The Alt + letter or Alt + digit key, or nothing for other characters.
std::optional<Key> altKey(uint8_t ascii);

}  // namespace orbloft
