#include "common/printable_text.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "common/cp437.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

// Whether the character is a control character: C0, DEL or C1.
bool isControl(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point < 0xA0);
}

// Appends the character as it may be printed.
void appendPrintable(std::string& out, char32_t point, bool utf8) {
  if (isControl(point)) {
    if (point >= 0x80) {
      out += "M-";
      point -= 0x80;
    }
    out += '^';
    out += point == 0x7F ? '?' : static_cast<char>(point + 0x40);
  } else if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (utf8) {
    appendUtf8(out, point);
  } else {
    out += '?';
  }
}

}  // namespace

std::string printableText(std::string_view text, bool utf8) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    // Codes 0-31 and 127 are control characters in a text, whatever glyph the PC gave them.
    const char32_t point = byte < 0x20 || byte == 0x7F ? byte : cp437ToUnicode(byte);
    appendPrintable(out, point, utf8);
  }
  return out;
}

std::string printableBytes(std::string_view bytes, bool utf8) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Step step = readUtf8(bytes);
    if (step.kind == Utf8Step::kCharacter) {
      appendPrintable(out, step.point, utf8);
      bytes.remove_prefix(step.length);
    } else {
      // A broken sequence, or one cut off at the end of the text.
      out += '?';
      bytes.remove_prefix(step.kind == Utf8Step::kBroken ? std::max<size_t>(step.length, 1)
                                                         : bytes.size());
    }
  }
  return out;
}

std::string printableText(std::string_view text) {
  static const bool utf8 = localeCharacterSetIsUtf8();
  return printableText(text, utf8);
}

std::string printableBytes(std::string_view bytes) {
  static const bool utf8 = localeCharacterSetIsUtf8();
  return printableBytes(bytes, utf8);
}

bool localeCharacterSetIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string kept = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  std::setlocale(LC_CTYPE, kept.c_str());
  return utf8;
}

}  // namespace orbloft
