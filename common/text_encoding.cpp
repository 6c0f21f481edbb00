#include "common/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "common/cp437.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

constexpr char kUnknown = '?';

// The CP437 byte that a character of a UTF-8 text is read as.
char cp437Of(char32_t point) {
  if (point < 0x80) return static_cast<char>(point);
  auto byte = unicodeToCp437(point);
  // The glyphs of codes 1-31 and 127 stand for those codes on the screen; in a text file
  // those bytes are control codes, so the glyphs are characters that a text lacks.
  if (!byte || *byte < 32 || *byte == 127) return kUnknown;
  return static_cast<char>(*byte);
}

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

// Reads UTF-8 into CP437; a sequence broken off at the end is dropped, a broken one is '?'.
std::string decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    Utf8Step step = readUtf8(text);
    if (step.kind == Utf8Step::kIncomplete) break;
    out += step.kind == Utf8Step::kCharacter ? cp437Of(step.point) : kUnknown;
    text.remove_prefix(step.length);
  }
  return out;
}

// A CP437 text as UTF-8: bytes below 128 as they are, the others as their glyphs.
std::string utf8Of(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 2);
  for (char c : line) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      appendUtf8(out, cp437ToUnicode(byte));
    }
  }
  return out;
}

}  // namespace

Encoding::Form textForm(const std::vector<std::string>& lines, bool cut) {
  bool multiByte = false;
  for (const auto& line : lines) {
    std::string_view rest = line;
    while (!rest.empty()) {
      rest.remove_prefix(asciiPrefix(rest));
      if (rest.empty()) break;
      Utf8Step step = readUtf8(rest);
      if (step.kind == Utf8Step::kBroken) return Encoding::kCp437;
      if (step.kind == Utf8Step::kIncomplete) {
        if (!cut) return Encoding::kCp437;
        break;
      }
      multiByte = true;
      rest.remove_prefix(step.length);
    }
  }
  return multiByte ? Encoding::kUtf8 : Encoding::kCp437;
}

Encoding decodeLines(std::vector<std::string>& lines, bool cut) {
  Encoding encoding{textForm(lines, cut), {}};
  if (encoding.form != Encoding::kUtf8) return encoding;
  for (auto& line : lines) {
    std::string read = decoded(line);
    if (utf8Of(read) != line) {
      auto [place, added] = encoding.asRead.try_emplace(read, line);
      if (!added && place->second != line) place->second.reset();
    }
    line = std::move(read);
  }
  return encoding;
}

std::string utf8ToCp437(std::string_view text) {
  return decoded(text);
}

std::string encodedLine(std::string_view line, const Encoding& encoding) {
  if (encoding.form != Encoding::kUtf8) return std::string(line);
  if (auto found = encoding.asRead.find(line); found != encoding.asRead.end() && found->second) {
    return *found->second;
  }
  return utf8Of(line);
}

}  // namespace orbloft
