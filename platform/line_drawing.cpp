/*
 * Finds a character's glyph by way of its CP437 byte: the table first, then printable ASCII, then
 * blank or '?'. The table must come first, as it also holds arrows below 0x20, which would
 * otherwise end as '?'.
 */
#include "platform/line_drawing.h"

#include "common/cp437.h"

namespace orbloft {

namespace {

struct LineDrawingRow {
  uint8_t byte;
  FallbackGlyph glyph;
};

// Single and double lines alike, as the line-drawing set has only one kind.
constexpr LineDrawingRow kLineDrawing[] = {
    {0xB3, {'x', '|'}}, {0xBA, {'x', '|'}}, {0xC4, {'q', '-'}}, {0xCD, {'q', '-'}},
    {0xDA, {'l', '+'}}, {0xC9, {'l', '+'}}, {0xBF, {'k', '+'}}, {0xBB, {'k', '+'}},
    {0xC0, {'m', '+'}}, {0xC8, {'m', '+'}}, {0xD9, {'j', '+'}}, {0xBC, {'j', '+'}},
    {0xC3, {'t', '+'}}, {0xCC, {'t', '+'}}, {0xB4, {'u', '+'}}, {0xB9, {'u', '+'}},
    {0xC1, {'v', '+'}}, {0xCA, {'v', '+'}}, {0xC2, {'w', '+'}}, {0xCB, {'w', '+'}},
    {0xC5, {'n', '+'}}, {0xCE, {'n', '+'}}, {0xDB, {'0', '#'}}, {0xB0, {'a', '#'}},
    {0xB1, {'a', '#'}}, {0xB2, {'a', '#'}}, {0x18, {'-', '^'}}, {0x1E, {'-', '^'}},
    {0x19, {'.', 'v'}}, {0x1F, {'.', 'v'}}, {0x1A, {'+', '>'}}, {0x10, {'+', '>'}},
    {0x1B, {',', '<'}}, {0x11, {',', '<'}},
};

}  // namespace

FallbackGlyph fallbackGlyph(uint8_t byte) {
  for (const auto& row : kLineDrawing) {
    if (row.byte == byte) return row.glyph;
  }
  // 127 is a control byte in ASCII, so it is left to end as '?'.
  if (byte >= ' ' && byte < 127) return {0, static_cast<char>(byte)};
  if (byte == 0 || byte == 0xFF) return {0, ' '};
  return {0, '?'};
}

FallbackGlyph fallbackOf(char32_t point) {
  if (point < 0x80) return fallbackGlyph(static_cast<uint8_t>(point));
  // U+2500, for example, has the byte 0xC4 and so gives 'q' and '-'.
  if (auto byte = unicodeToCp437(point)) return fallbackGlyph(*byte);
  return {0, '?'};
}

}  // namespace orbloft
