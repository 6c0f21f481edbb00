#include "common/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/cp437.h"
#include "common/unicode_tables.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

// How many bytes the text begins with that are below 128, eight at a time: most lines of
// most files are all such bytes.
size_t asciiPrefix(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t at = 0;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<uint8_t>(text[at]) < 0x80) ++at;
  return at;
}

bool isAscii(std::string_view text) {
  return asciiPrefix(text) == text.size();
}

bool isVariationSelector(char32_t point) {
  return (point >= 0xFE00 && point <= 0xFE0F) || (point >= 0xE0100 && point <= 0xE01EF);
}

// What a character before a combining mark is, for the rule that a mark has a letter to sit
// on.
enum class Base { kNone, kLetter, kOther };

// Whether the character reads as text after `before`; `before` becomes what it is.
bool readsAsText(char32_t point, Base& before) {
  using namespace unicode_tables;
  if (point < 0x80) {
    const bool alphanumeric = (point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
                              (point >= '0' && point <= '9');
    before = alphanumeric ? Base::kLetter : (point > ' ' ? Base::kOther : Base::kNone);
    return true;
  }
  if (point < 0xA0) return false;  // a C1 control code
  if (inRanges(kUnassignedOrPrivate, point)) return false;
  if (isVariationSelector(point)) return before != Base::kNone;
  if (inRanges(kMarks, point)) return before == Base::kLetter;  // stays on its letter
  const bool letter = inRanges(kLetters, point) || (point >= 0xFF10 && point <= 0xFF19);
  before = letter ? Base::kLetter : (point == 0xA0 ? Base::kNone : Base::kOther);
  return true;
}

// The byte of a character in a CP437 file: its code, but for the glyphs of LF and Ctrl-Z
// (◙ →), which as bytes would end the line or the file's text there.
std::optional<uint8_t> cp437ByteInFile(char32_t point) {
  const auto byte = unicodeToCp437(point);
  if (byte && (*byte == '\n' || *byte == 26)) return std::nullopt;
  return byte;
}

}  // namespace

Encoding::Form textForm(const std::vector<std::string>& lines, bool cut) {
  bool pastAscii = false;
  for (const auto& line : lines) {
    std::string_view rest = line;
    Base before = Base::kNone;
    while (!rest.empty()) {
      // A run of ASCII is passed over at once: every ASCII character reads as text, and
      // only the last one tells what a mark after the run would sit on.
      if (const size_t ascii = asciiPrefix(rest); ascii > 0) {
        readsAsText(static_cast<uint8_t>(rest[ascii - 1]), before);
        rest.remove_prefix(ascii);
        continue;
      }
      Utf8Step step = readUtf8(rest);
      if (step.kind == Utf8Step::kBroken) return Encoding::kCp437;
      if (step.kind == Utf8Step::kIncomplete) {
        if (!cut) return Encoding::kCp437;
        break;
      }
      if (!readsAsText(step.point, before)) return Encoding::kCp437;
      pastAscii = true;
      rest.remove_prefix(step.length);
    }
  }
  return pastAscii ? Encoding::kUtf8 : Encoding::kCp437;
}

std::string cp437Text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      appendUtf8(out, cp437ToUnicode(byte));
    }
  }
  return out;
}

Encoding decodeLines(std::vector<std::string>& lines, bool cut) {
  Encoding encoding{textForm(lines, cut)};
  encoding.asciiOnly = std::all_of(lines.begin(), lines.end(),
                                   [](const std::string& line) { return isAscii(line); });
  for (auto& line : lines) {
    if (encoding.form == Encoding::kCp437) {
      if (!encoding.asciiOnly && !isAscii(line)) line = cp437Text(line);
      continue;
    }
    // Only a cut line can end in part of a character.
    if (!cut || line.empty()) continue;
    size_t start = line.size() - 1;
    while (start > 0 && (static_cast<uint8_t>(line[start]) & 0xC0) == 0x80) --start;
    if (readUtf8(std::string_view(line).substr(start)).kind == Utf8Step::kIncomplete) {
      line.resize(start);
    }
  }
  return encoding;
}

bool formHolds(Encoding::Form form, char32_t point) {
  return form == Encoding::kUtf8 || point < 0x80 || cp437ByteInFile(point).has_value();
}

std::optional<char32_t> firstNotHeld(std::string_view text, Encoding::Form form) {
  if (form == Encoding::kUtf8) return std::nullopt;
  while (!text.empty()) {
    const char32_t point = takeCharacter(text);
    if (!formHolds(form, point)) return point;
  }
  return std::nullopt;
}

std::optional<std::string> encodedLine(std::string_view line, Encoding::Form form) {
  if (form == Encoding::kUtf8) return std::string(line);
  std::string out;
  out.reserve(line.size());
  while (!line.empty()) {
    const char32_t point = takeCharacter(line);
    if (point < 0x80) {
      out += static_cast<char>(point);
    } else if (auto byte = cp437ByteInFile(point)) {
      out += static_cast<char>(*byte);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace orbloft
