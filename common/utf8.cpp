#include "common/utf8.h"

#include <cstdint>

namespace orbloft {

namespace {

bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The number of bytes of a character with this lead byte, 0 for no lead byte.
size_t lengthOf(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF
}

// Whether the second byte fits the lead: the ranges that rule out overlong forms,
// surrogates and points past U+10FFFF.
bool secondFits(uint8_t lead, uint8_t second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return isContinuation(second);
  }
}

}  // namespace

Utf8Step readUtf8(std::string_view bytes) {
  auto lead = static_cast<uint8_t>(bytes[0]);
  size_t length = lengthOf(lead);
  if (length == 0) return {Utf8Step::kBroken, 0, 1};
  if (length == 1) return {Utf8Step::kCharacter, lead, 1};
  char32_t point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Step::kIncomplete, 0, i};
    auto next = static_cast<uint8_t>(bytes[i]);
    if (i == 1 ? !secondFits(lead, next) : !isContinuation(next)) {
      return {Utf8Step::kBroken, 0, i};
    }
    point = (point << 6) | (next & 0x3F);
  }
  return {Utf8Step::kCharacter, point, length};
}

void appendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace orbloft
