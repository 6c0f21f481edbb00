#include "common/utf8.h"

#include <cstdint>

#include "common/unicode_tables.h"

namespace orbloft {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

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

void appendUtf8Sequence(std::string& out, char32_t point) {
  if (point < 0x800) {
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

std::string utf8Of(char32_t point) {
  std::string out;
  appendUtf8(out, point);
  return out;
}

char32_t takeCharacter(std::string_view& text) {
  if (static_cast<uint8_t>(text.front()) < 0x80) {
    char32_t ascii = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    return ascii;
  }
  Utf8Step step = readUtf8(text);
  if (step.kind != Utf8Step::kCharacter) {
    text.remove_prefix(1);
    return kReplacementCharacter;
  }
  text.remove_prefix(step.length);
  return step.point;
}

int cellWidth(char32_t point) {
  // Everything before the combining marks takes one cell: the hot path of every screen.
  if (point < 0x300) return 1;
  if (unicode_tables::inRanges(unicode_tables::kZeroWidth, point)) return 0;
  if (point >= 0x1100 && unicode_tables::inRanges(unicode_tables::kWide, point)) return 2;
  return 1;
}

size_t characterCount(std::string_view text) {
  // Counted as takeCharacter takes them, a byte that is no UTF-8 as one.
  size_t count = 0;
  while (!text.empty()) {
    if (static_cast<uint8_t>(text.front()) < 0x80) {
      text.remove_prefix(1);
    } else {
      Utf8Step step = readUtf8(text);
      text.remove_prefix(step.kind == Utf8Step::kCharacter ? step.length : 1);
    }
    ++count;
  }
  return count;
}

int textWidth(std::string_view text) {
  int width = 0;
  while (!text.empty()) width += cellWidth(takeCharacter(text));
  return width;
}

std::string_view firstCharacters(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (size_t taken = 0; taken < count && !rest.empty(); ++taken) takeCharacter(rest);
  return text.substr(0, text.size() - rest.size());
}

std::string_view afterCharacters(std::string_view text, size_t count) {
  return text.substr(firstCharacters(text, count).size());
}

std::string_view fittingWidth(std::string_view text, int width) {
  std::string_view rest = text;
  size_t fits = 0;
  int used = 0;
  while (!rest.empty()) {
    std::string_view before = rest;
    const int cells = cellWidth(takeCharacter(rest));
    if (used + cells > width) {
      rest = before;
      break;
    }
    used += cells;
    // A character that fits takes the marks after it along; a wide one left out leaves its
    // marks out with it.
    fits = text.size() - rest.size();
  }
  return text.substr(0, fits);
}

std::string toCharacters(std::string_view text, size_t count) {
  std::string out(firstCharacters(text, count));
  const size_t have = characterCount(out);
  if (have < count) out.append(count - have, ' ');
  return out;
}

std::string toWidth(std::string_view text, int width) {
  std::string out(fittingWidth(text, width));
  const int used = textWidth(out);
  if (used < width) out.append(static_cast<size_t>(width - used), ' ');
  return out;
}

}  // namespace orbloft
