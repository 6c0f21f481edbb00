#include "common/click_labels.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace orbloft {

namespace {

struct KeyName {
  std::u32string_view name;
  Key key;
};

// Longest first where one name begins another.
constexpr KeyName kKeyNames[] = {
    {U"F10", keys::f(10)},
    {U"F1", keys::f(1)},
    {U"F2", keys::f(2)},
    {U"F3", keys::f(3)},
    {U"F4", keys::f(4)},
    {U"F5", keys::f(5)},
    {U"F6", keys::f(6)},
    {U"F7", keys::f(7)},
    {U"F8", keys::f(8)},
    {U"F9", keys::f(9)},
    {U"PgUp", keys::kPgUp},
    {U"PgDn", keys::kPgDn},
    {U"Esc", keys::kEsc},
    {U"Alt-M", keys::kAltM},
    {U"Space", Key::character(' ')},
    {U"\u2191", keys::kUp},
    {U"\u2193", keys::kDown},
    {U"\u25C4\u2500\u2518", keys::kEnter},  // the Enter symbol
};

bool isLetterOrDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// What ends the label of a function key: a blank, or a stop of the sentence around it.
bool endsLabel(char32_t c) {
  return c == U' ' || c == U',' || c == U';' || c == U'.' || c == U':';
}

// The characters of the row's cells from column `from` to `to`.
std::u32string rowCharacters(const Screen& screen, int row, int from, int to) {
  std::u32string text;
  for (int col = from; col <= to; ++col) text += screen.cell(row, col).ch;
  return text;
}

}  // namespace

void clickableKeyNames(Screen& screen, int row, int from, int to) {
  if (row < 1 || row > Screen::kRows) return;
  from = std::max(from, 1);
  to = std::min(to, Screen::kCols);
  const std::u32string text = rowCharacters(screen, row, from, to);
  for (size_t at = 0; at < text.size(); ++at) {
    // A name starts a word: nothing of a word stands before it.
    if (at > 0 && isLetterOrDigit(text[at - 1])) continue;
    for (const KeyName& named : kKeyNames) {
      if (std::u32string_view(text).substr(at, named.name.size()) != named.name) continue;
      size_t end = at + named.name.size();
      if (end < text.size() && isLetterOrDigit(text[end])) continue;
      // A function key's label goes on after a dash ("F1-HELP").
      if (named.name[0] == U'F' && end < text.size() && text[end] == U'-') {
        while (end < text.size() && !endsLabel(text[end])) ++end;
      }
      screen.clickable(row, from + static_cast<int>(at), static_cast<int>(end - at), named.key);
      at = end - 1;
      break;
    }
  }
}

bool clickableWord(Screen& screen, int row, std::u32string_view word, Key key) {
  if (row < 1 || row > Screen::kRows || word.empty()) return false;
  const std::u32string text = rowCharacters(screen, row, 1, Screen::kCols);
  for (size_t at = text.find(word); at != std::u32string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at > 0 && isLetterOrDigit(text[at - 1])) ||
        (end < text.size() && isLetterOrDigit(text[end]))) {
      continue;
    }
    screen.clickable(row, static_cast<int>(at) + 1, static_cast<int>(word.size()), key);
    return true;
  }
  return false;
}

void clickableAnswers(Screen& screen, int row) {
  if (row < 1 || row > Screen::kRows) return;
  const std::u32string text = rowCharacters(screen, row, 1, Screen::kCols);
  const size_t at = text.find(U"(Y/N)");
  if (at == std::u32string::npos) return;
  const int yes = static_cast<int>(at) + 2;  // the column of the Y
  screen.clickableWhileRowStands(row, yes, 1, Key::character('Y'));
  screen.clickableWhileRowStands(row, yes + 2, 1, Key::character('N'));
}

}  // namespace orbloft
