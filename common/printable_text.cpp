#include "common/printable_text.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>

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
  while (!text.empty()) {
    const Utf8Step step = readUtf8(text);
    if (step.kind == Utf8Step::kCharacter) {
      appendPrintable(out, step.point, utf8);
      text.remove_prefix(step.length);
    } else {
      // A broken sequence, or one cut off at the end of the text.
      out += '?';
      text.remove_prefix(step.kind == Utf8Step::kBroken ? std::max<size_t>(step.length, 1)
                                                        : text.size());
    }
  }
  return out;
}

std::string printableText(std::string_view text) {
  static const bool utf8 = localeCharacterSetIsUtf8();
  return printableText(text, utf8);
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
