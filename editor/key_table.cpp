#include "editor/key_table.h"

namespace orbloft {

namespace {

// F1 ... F10 alone or with Shift, Ctrl or Alt: 1 ... 10.
std::optional<int> functionKey(Key key) {
  if (!key.isExtended()) return std::nullopt;
  for (int n = 1; n <= 10; ++n) {
    if (key == keys::f(n) || key == keys::shiftF(n) || key == keys::ctrlF(n) ||
        key == keys::altF(n)) {
      return n;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Command> commandOf(Key key, Mode mode, bool helpMissing) {
  const bool text = mode == Mode::kText;
  if (auto n = functionKey(key)) {
    switch (*n) {
      case 1:
        if (helpMissing) return std::nullopt;
        return Command::kHelp;
      case 2:
        return Command::kMenu;
      case 3:
        return Command::kLocation;
      case 4:
        return Command::kColours;
      case 6:
        return Command::kBatchFile;
      case 7:
        return Command::kText;
      case 8:
        if (text) return Command::kInsertRow;
        return std::nullopt;
      case 9:
        if (text) return Command::kDeleteRow;
        return std::nullopt;
      case 10:
        return Command::kExit;
      default:
        return std::nullopt;
    }
  }
  if (!text) return std::nullopt;
  struct Move {
    Key key;
    Command command;
  };
  static constexpr Move kMoves[] = {
      {keys::kUp, Command::kUp},         {keys::kDown, Command::kDown},
      {keys::kLeft, Command::kLeft},     {keys::kRight, Command::kRight},
      {keys::kPgUp, Command::kFirstRow}, {keys::kPgDn, Command::kLastRow},
  };
  for (const auto& move : kMoves) {
    if (key == move.key) return move.command;
  }
  return std::nullopt;
}

}  // namespace orbloft
