/*
 * Turns a delay and a terminal size, given as text or as a reported size, into values within fixed
 * limits, with a fallback for input that is missing, malformed or out of range.
 */
#include "common/terminal_environment.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace orbloft {

namespace {

// A whole decimal number from `low` to `high`, or nothing.
std::optional<int> numberWithin(const char* text, int low, int high) {
  if (text == nullptr) return std::nullopt;
  const char* end = text + std::strlen(text);
  int value = 0;
  auto [stop, error] = std::from_chars(text, end, value);
  // from_chars stops at the first character that is no digit, so "25x" leaves stop short of end
  // and is refused whole, not read as 25.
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
  if (reported && reported->lines > 0 && reported->cols > 0) {
    size = *reported;
  } else {
    // Each dimension falls back by itself: a usable lines text keeps its value even when columns
    // is unset.
    size.lines = numberWithin(lines, 1, kLargestTerminal).value_or(described.lines);
    size.cols = numberWithin(columns, 1, kLargestTerminal).value_or(described.cols);
  }
  size.lines = std::clamp(size.lines, 1, kLargestTerminal);
  size.cols = std::clamp(size.cols, 1, kLargestTerminal);
  return size;
}

}  // namespace orbloft
