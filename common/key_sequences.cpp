#include "common/key_sequences.h"

#include <array>

#include "common/decimal.h"

namespace orbloft {

namespace {

using namespace keys;

// What a row stands for: its key, or a mouse report made from the numbers it carries (SGR's
// pressed and released forms, and the older form of three bytes).
enum class RowKind { kKey, kMousePressed, kMouseReleased, kMouseBytes };

// One row per sequence, in the order of design.md's key table, then the mouse. In a row's
// bytes a `_` stands for xterm's modifier parameter (2 to 16: 1 + 1 Shift, 2 Alt, 4 Ctrl,
// 8 Meta), and each such row holds all fifteen; a `#` for a number in decimal; a `*` for one
// byte from 32 on that carries a number plus 32. Printable characters, Tab, Ctrl-A ...
// Ctrl-Z, a lone Esc and Alt + key follow from rules in the decoder, not from rows.
struct KeySequence {
  std::string_view bytes;
  Key key;
  RowKind kind = RowKind::kKey;
};

constexpr KeySequence kKeySequences[] = {
    // Enter: CR, LF, keypad Enter
    {"\r", kEnter},
    {"\n", kEnter},
    {"\x1BOM", kEnter},
    // Backspace: 127, 8
    {"\x7F", kBackspace},
    {"\x08", kBackspace},
    // F1 ... F10: xterm and tmux, rxvt, the Linux console, with modifiers
    {"\x1BOP", f(1)},
    {"\x1B[11~", f(1)},
    {"\x1B[[A", f(1)},
    {"\x1B[1;_P", f(1)},
    {"\x1BO_P", f(1)},
    {"\x1B[11;_~", f(1)},
    {"\x1BOQ", f(2)},
    {"\x1B[12~", f(2)},
    {"\x1B[[B", f(2)},
    {"\x1B[1;_Q", f(2)},
    {"\x1BO_Q", f(2)},
    {"\x1B[12;_~", f(2)},
    {"\x1BOR", f(3)},
    {"\x1B[13~", f(3)},
    {"\x1B[[C", f(3)},
    {"\x1B[1;_R", f(3)},
    {"\x1BO_R", f(3)},
    {"\x1B[13;_~", f(3)},
    {"\x1BOS", f(4)},
    {"\x1B[14~", f(4)},
    {"\x1B[[D", f(4)},
    {"\x1B[1;_S", f(4)},
    {"\x1BO_S", f(4)},
    {"\x1B[14;_~", f(4)},
    {"\x1B[15~", f(5)},
    {"\x1B[[E", f(5)},
    {"\x1B[15;_~", f(5)},
    {"\x1B[17~", f(6)},
    {"\x1B[17;_~", f(6)},
    {"\x1B[18~", f(7)},
    {"\x1B[18;_~", f(7)},
    {"\x1B[19~", f(8)},
    {"\x1B[19;_~", f(8)},
    {"\x1B[20~", f(9)},
    {"\x1B[20;_~", f(9)},
    {"\x1B[21~", f(10)},
    {"\x1B[21;_~", f(10)},
    // Shift-F1 ... Shift-F8 as the Linux console sends them
    {"\x1B[25~", shiftF(1)},
    {"\x1B[26~", shiftF(2)},
    {"\x1B[28~", shiftF(3)},
    {"\x1B[29~", shiftF(4)},
    {"\x1B[31~", shiftF(5)},
    {"\x1B[32~", shiftF(6)},
    {"\x1B[33~", shiftF(7)},
    {"\x1B[34~", shiftF(8)},
    // F11, F12
    {"\x1B[23~", kF11},
    {"\x1B[24~", kF12},
    // Up, Down, Left, Right: normal and application mode; with modifiers the same keys
    {"\x1B[A", kUp},
    {"\x1BOA", kUp},
    {"\x1B[1;_A", kUp},
    {"\x1BO_A", kUp},
    {"\x1B[B", kDown},
    {"\x1BOB", kDown},
    {"\x1B[1;_B", kDown},
    {"\x1BO_B", kDown},
    {"\x1B[D", kLeft},
    {"\x1BOD", kLeft},
    {"\x1B[1;_D", kLeft},
    {"\x1BO_D", kLeft},
    {"\x1B[C", kRight},
    {"\x1BOC", kRight},
    {"\x1B[1;_C", kRight},
    {"\x1BO_C", kRight},
    // PgUp, PgDn, Home, End, Ins, Del: tmux and the Linux console, rxvt, xterm
    {"\x1B[5~", kPgUp},
    {"\x1B[5;_~", kPgUp},
    {"\x1B[6~", kPgDn},
    {"\x1B[6;_~", kPgDn},
    {"\x1B[1~", kHome},
    {"\x1B[1;_~", kHome},
    {"\x1B[7~", kHome},
    {"\x1B[7;_~", kHome},
    {"\x1B[H", kHome},
    {"\x1BOH", kHome},
    {"\x1B[1;_H", kHome},
    {"\x1BO_H", kHome},
    {"\x1B[4~", kEnd},
    {"\x1B[4;_~", kEnd},
    {"\x1B[8~", kEnd},
    {"\x1B[8;_~", kEnd},
    {"\x1B[F", kEnd},
    {"\x1BOF", kEnd},
    {"\x1B[1;_F", kEnd},
    {"\x1BO_F", kEnd},
    {"\x1B[2~", kIns},
    {"\x1B[2;_~", kIns},
    {"\x1B[3~", kDel},
    {"\x1B[3;_~", kDel},
    // The keypad in application mode: its characters
    {"\x1BOp", Key::character('0')},
    {"\x1BOq", Key::character('1')},
    {"\x1BOr", Key::character('2')},
    {"\x1BOs", Key::character('3')},
    {"\x1BOt", Key::character('4')},
    {"\x1BOu", Key::character('5')},
    {"\x1BOv", Key::character('6')},
    {"\x1BOw", Key::character('7')},
    {"\x1BOx", Key::character('8')},
    {"\x1BOy", Key::character('9')},
    {"\x1BOj", Key::character('*')},
    {"\x1BOk", Key::character('+')},
    {"\x1BOl", Key::character(',')},
    {"\x1BOm", Key::character('-')},
    {"\x1BOn", Key::character('.')},
    {"\x1BOo", Key::character('/')},
    {"\x1BOX", Key::character('=')},
    // The mouse: xterm's SGR form (ESC [ < code ; column ; row, M pressed, m released), and the
    // older form that a terminal without it sends (ESC [ M and three bytes)
    {"\x1B[<#;#;#M", {}, RowKind::kMousePressed},
    {"\x1B[<#;#;#m", {}, RowKind::kMouseReleased},
    {"\x1B[M***", {}, RowKind::kMouseBytes},
};

// A function key held with the modifiers of xterm's parameter; Ctrl wins over Alt, Alt
// over Shift, and Meta alone changes nothing. Other keys stay as they are.
Key withModifier(Key key, int modifier) {
  std::optional<int> n = functionKeyNumber(key);
  if (!n) return key;
  int held = modifier - 1;
  if (held & 4) return ctrlF(*n);
  if (held & 2) return altF(*n);
  if (held & 1) return shiftF(*n);
  return key;
}

// The most numbers a row carries, and the most digits of one.
constexpr size_t kMostNumbers = 3;
constexpr size_t kMostDigits = 5;

// What matching a row found in the bytes: xterm's modifier (1 for a row without one) and the
// numbers of its `#` and `*`.
struct Found {
  int modifier = 1;
  std::array<int, kMostNumbers> numbers{};
  size_t count = 0;
};

// Whether `bytes` is the sequence of a row, and what it carries. The table is read as it
// stands, so that nothing is built at start for the few keys a run reads.
bool matches(std::string_view row, std::string_view bytes, Found& found) {
  size_t at = 0;
  for (char want : row) {
    if (want == '*') {
      if (at == bytes.size() || static_cast<uint8_t>(bytes[at]) < 32 ||
          found.count == kMostNumbers) {
        return false;
      }
      found.numbers[found.count++] = static_cast<uint8_t>(bytes[at++]) - 32;
      continue;
    }
    if (want != '_' && want != '#') {
      if (at == bytes.size() || bytes[at] != want) return false;
      ++at;
      continue;
    }
    const size_t from = at;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') ++at;
    const std::string_view digits = bytes.substr(from, at - from);
    if (digits.empty() || digits.size() > kMostDigits) return false;
    const auto value = readDecimal(digits, DecimalRules{});
    if (!value) return false;
    if (want == '_') {
      // As xterm writes it: 2 to 16, without a leading 0.
      if (digits.size() > 2 || digits[0] == '0' || *value < 2 || *value > 16) return false;
      found.modifier = static_cast<int>(*value);
    } else {
      if (found.count == kMostNumbers) return false;
      found.numbers[found.count++] = static_cast<int>(*value);
    }
  }
  return at == bytes.size();
}

// What a matched row stands for.
TerminalInput inputOf(const KeySequence& row, const Found& found) {
  if (row.kind == RowKind::kKey) {
    return found.modifier == 1 ? row.key : withModifier(row.key, found.modifier);
  }
  const auto& n = found.numbers;
  return mouseReport(n[0], n[1], n[2], row.kind == RowKind::kMouseReleased);
}

// Whether `bytes` can start the sequence of `row`, a mouse row: the bytes so far match it.
bool startsRow(std::string_view row, std::string_view bytes) {
  size_t at = 0;
  for (char want : row) {
    if (at == bytes.size()) return true;
    if (want == '*') {
      if (static_cast<uint8_t>(bytes[at++]) < 32) return false;
    } else if (want == '#') {
      const size_t from = at;
      while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') ++at;
      if (at - from > kMostDigits) return false;
      if (at == bytes.size()) return true;
      if (at == from) return false;
    } else if (bytes[at++] != want) {
      return false;
    }
  }
  return false;  // longer than the row
}

}  // namespace

std::optional<TerminalInput> sequenceInput(std::string_view bytes) {
  for (const auto& row : kKeySequences) {
    Found found;
    if (matches(row.bytes, bytes, found)) return inputOf(row, found);
  }
  return std::nullopt;
}

MouseReportPart mouseReportPart(std::string_view bytes) {
  for (const auto& row : kKeySequences) {
    if (row.kind == RowKind::kKey) continue;
    Found found;
    if (matches(row.bytes, bytes, found)) return MouseReportPart::kWhole;
    if (startsRow(row.bytes, bytes)) return MouseReportPart::kStart;
  }
  return MouseReportPart::kNone;
}

}  // namespace orbloft
