/*
 * Brings file names to the form used for lookups and compares them byte by byte without regard to
 * ASCII case.
 */
#include "common/dos_name.h"

namespace orbloft {

namespace {

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void trimBlanks(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

std::optional<std::string> dosFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the searched set.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string result;
  // Only the last dot counts: "A .B .C" becomes "A .B.C".
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    result = std::string(name);
  } else {
    result = std::string(name.substr(0, dot));
    trimBlanks(result);
    result += name.substr(dot);
  }
  trimBlanks(result);
  while (!result.empty() && result.front() == ' ') result.erase(0, 1);
  // Tested after trimming, so that " . " is refused too.
  if (result.empty() || result == "." || result == "..") return std::nullopt;
  return result;
}

bool sameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Only a-z are folded; bytes above 127 must match exactly.
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace orbloft
