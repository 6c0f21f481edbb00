// The character classes of Unicode that text handling needs, as sorted ranges of points
// (common/unicode_tables.cpp, made by scripts/unicode-tables.py).
#pragma once

#include <algorithm>
#include <span>

namespace orbloft::unicode_tables {

struct Range {
  char32_t first;
  char32_t last;
};

extern const std::span<const Range> kWide;
extern const std::span<const Range> kZeroWidth;
extern const std::span<const Range> kLetters;
extern const std::span<const Range> kMarks;
extern const std::span<const Range> kUnassignedOrPrivate;

// Whether a point lies in one of the ranges.
inline bool inRanges(std::span<const Range> ranges, char32_t point) {
  auto after = std::upper_bound(ranges.begin(), ranges.end(), point,
                                [](char32_t p, const Range& range) { return p < range.first; });
  return after != ranges.begin() && point <= (after - 1)->last;
}

}  // namespace orbloft::unicode_tables
