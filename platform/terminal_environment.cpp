/*
 * Turns the text of environment variables into checked settings, with a fallback wherever a value
 * is missing or unusable. The parsers take their values as arguments and keep no state, so their
 * order does not matter; localeIsUtf8 alone reads the environment itself, and may change the
 * process's locale.
 */
#include "platform/terminal_environment.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/utf8.h"

namespace orbloft {

namespace {

// A whole decimal number from `low` to `high`, or nothing.
std::optional<int> numberWithin(const char* text, int low, int high) {
  if (text == nullptr) return std::nullopt;
  const char* end = text + std::strlen(text);
  int value = 0;
  auto [stop, error] = std::from_chars(text, end, value);
  // The whole text must be the number: "80x", " 80" and "" give nothing, and so does a value too
  // large for an int.
  if (error != std::errc() || stop != end || stop == text || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::chrono::milliseconds escDelayFrom(const char* value, std::chrono::milliseconds standard) {
  auto asked = numberWithin(value, 0, kLongestEscDelay);
  return asked ? std::chrono::milliseconds(*asked) : standard;
}

TerminalSize terminalSizeFrom(std::optional<TerminalSize> reported, const char* lines,
                              const char* columns, TerminalSize described) {
  TerminalSize size = described;
  // A zero on either side discards the whole report: 0 by 80 does not keep its 80.
  if (reported && reported->lines > 0 && reported->cols > 0) {
    size = *reported;
  } else {
    // Each side falls back alone: LINES=50 without COLUMNS gives 50 lines at the described width.
    size.lines = numberWithin(lines, 1, kLargestTerminal).value_or(described.lines);
    size.cols = numberWithin(columns, 1, kLargestTerminal).value_or(described.cols);
  }
  // Reported and described sizes have had no upper check until here.
  size.lines = std::clamp(size.lines, 1, kLargestTerminal);
  size.cols = std::clamp(size.cols, 1, kLargestTerminal);
  return size;
}

std::optional<bool> utf8ByLocaleName(const char* lcAll, const char* lcCtype, const char* lang) {
  std::string_view name = "C";
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == "C" || name == "POSIX") return false;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view codeset = name.substr(dot + 1);
  // "en_US.UTF-8@euro" leaves "UTF-8", then "utf8"; without an '@' the codeset stays whole.
  codeset = codeset.substr(0, codeset.find('@'));
  std::string letters;
  for (char c : codeset) {
    if (c != '-' && c != '_')
      letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return letters == "utf8";
}

bool mouseWanted(const char* orbloftMouse) {
  return orbloftMouse == nullptr || std::string_view(orbloftMouse) != "0";
}

bool coloursRefused(const char* noColor) {
  return noColor != nullptr && *noColor != '\0';
}

bool directColourNamed(const char* colorterm) {
  if (colorterm == nullptr) return false;
  const std::string_view named = colorterm;
  return named == "truecolor" || named == "24bit";
}

bool localeIsUtf8() {
  if (auto named =
          utf8ByLocaleName(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
    return *named;
  }
  // Until this call nl_langinfo would answer for the C locale that a program starts in.
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace orbloft
