#include "editor/key_table.h"

namespace orbloft {

namespace {

// A key of the table: a function key F1 ... F10, whatever Shift, Ctrl or Alt is held with
// it, or one extended key exactly.
struct CommandKey {
  int functionKey = 0;  // 1 ... 10, or 0 for the key below
  Key key{};
};
constexpr CommandKey functionKey(int n) {
  return {n, Key{}};
}
constexpr CommandKey exactly(Key key) {
  return {0, key};
}

// Where a command key acts: in every mode, or only in text mode.
enum class ActiveIn { kEveryMode, kTextMode };

struct CommandRow {
  CommandKey key;
  Command command;
  ActiveIn activeIn;
};

// The keys of the keys table and what they do. F5 has no row: it does nothing anywhere.
inline constexpr CommandRow kCommandRows[] = {
    {functionKey(1), Command::kHelp, ActiveIn::kEveryMode},
    {functionKey(2), Command::kMenu, ActiveIn::kEveryMode},
    {functionKey(3), Command::kLocation, ActiveIn::kEveryMode},
    {functionKey(4), Command::kColours, ActiveIn::kEveryMode},
    {functionKey(6), Command::kBatchFile, ActiveIn::kEveryMode},
    {functionKey(7), Command::kText, ActiveIn::kEveryMode},
    {functionKey(8), Command::kInsertRow, ActiveIn::kTextMode},
    {functionKey(9), Command::kDeleteRow, ActiveIn::kTextMode},
    {functionKey(10), Command::kExit, ActiveIn::kEveryMode},
    // Ctrl-\ ends the editor as F10 does, at every wait.
    {exactly(keys::kQuit), Command::kExit, ActiveIn::kEveryMode},
    {exactly(keys::kUp), Command::kUp, ActiveIn::kTextMode},
    {exactly(keys::kDown), Command::kDown, ActiveIn::kTextMode},
    {exactly(keys::kLeft), Command::kLeft, ActiveIn::kTextMode},
    {exactly(keys::kRight), Command::kRight, ActiveIn::kTextMode},
    {exactly(keys::kPgUp), Command::kFirstRow, ActiveIn::kTextMode},
    {exactly(keys::kPgDn), Command::kLastRow, ActiveIn::kTextMode},
};

// Whether the key pressed is the table's key.
bool matches(CommandKey wanted, Key key) {
  if (wanted.functionKey == 0) return key == wanted.key;
  const int n = wanted.functionKey;
  return key == keys::f(n) || key == keys::shiftF(n) || key == keys::ctrlF(n) ||
         key == keys::altF(n);
}

}  // namespace

std::optional<Command> commandOf(Key key, Mode mode, bool helpMissing) {
  if (!key.isExtended() && key != keys::kQuit) return std::nullopt;
  for (const auto& row : kCommandRows) {
    if (!matches(row.key, key)) continue;
    if (row.activeIn == ActiveIn::kTextMode && mode != Mode::kText) return std::nullopt;
    if (row.command == Command::kHelp && helpMissing) return std::nullopt;
    return row.command;
  }
  return std::nullopt;
}

}  // namespace orbloft
