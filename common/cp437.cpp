/*
 * Maps CP437 bytes to Unicode through two glyph tables, for the codes below 32 and from 128 up;
 * printable ASCII stands for itself. The way back searches a sorted table built from the same two,
 * so a glyph changed there changes in both directions.
 */
#include "common/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/utf8.h"

namespace orbloft {

namespace {

// Glyphs of codes 0-31 and 128-255; 32-126 are ASCII and 127 is a house.
constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                               0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                               0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                               0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by the code minus 128: code 196 is entry 68, 0x2500.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

using Entry = std::pair<char32_t, uint8_t>;

// Unicode -> CP437 for every glyph above, sorted for lookup. A look-alike (β for ß) is no
// part of it: a character is never stored as another.
const std::array<Entry, 160>& reverseTable() {
  // Built at the first call and then kept. The size is exact: 31 low glyphs, the house and 128
  // high ones make 160.
  static const std::array<Entry, 160> table = [] {
    std::array<Entry, 160> t{};
    size_t n = 0;
    // Code 0 is left out: it shows as a blank, and a blank goes back as 32.
    for (int c = 1; c < 32; ++c) t[n++] = {kLow[c], static_cast<uint8_t>(c)};
    t[n++] = {0x2302, 127};
    for (int c = 0; c < 128; ++c) t[n++] = {kHigh[c], static_cast<uint8_t>(128 + c)};
    std::sort(t.begin(), t.begin() + static_cast<long>(n));
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  if (byte == 127) return 0x2302;
  return kHigh[byte - 128];
}

std::optional<uint8_t> unicodeToCp437(char32_t point) {
  if (point >= 32 && point < 127) return static_cast<uint8_t>(point);
  const auto& table = reverseTable();
  // Entries sort by character first, and byte 0 comes before every stored byte, so the search
  // lands on the character's own entry: 0x00E9 finds 130.
  auto found = std::lower_bound(table.begin(), table.end(), Entry{point, 0});
  if (found != table.end() && found->first == point) return found->second;
  return std::nullopt;
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The cast keeps bytes from 128 up from turning negative where char is signed.
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string withControlGlyphs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    // Bytes from 128 up pass unchanged, which keeps UTF-8 sequences whole, and a null stays a
    // null. A line feed becomes the glyph 0x25D9 and no longer breaks the line.
    if ((byte != 0 && byte < 32) || byte == 127) {
      appendUtf8(out, cp437ToUnicode(byte));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace orbloft
