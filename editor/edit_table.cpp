#include "editor/edit_table.h"

#include "common/menu_file.h"

namespace orbloft {

namespace {

struct Section {
  int width;
  int column;
};

constexpr Section kSections[] = {
    {kKeyFieldWidth, 1},
    {kFunctionFieldWidth, 5},
    {kMenuTextWidth, 16},
    {kBatchLineWidth, 53},
};

// The first and the last section of a half.
constexpr int firstSection(Half half) {
  return half == Half::kMenu ? kKeySection : kBatchSection;
}
constexpr int lastSection(Half half) {
  return half == Half::kMenu ? kTextSection : kBatchSection;
}

}  // namespace

int sectionWidth(int section) {
  return kSections[section - 1].width;
}

int sectionColumn(int section) {
  return kSections[section - 1].column;
}

std::string fitted(std::string_view text, int width) {
  return columns(text, 1, width);
}

bool blankLine(std::string_view line, Half half) {
  if (half == Half::kMenu && !line.empty() && line.front() == '.') line.remove_prefix(1);
  return line.find_first_not_of(' ') == std::string_view::npos;
}

void EditTable::store(int row, int section, std::string_view text) {
  cells_[index(row, section)] = fitted(text, sectionWidth(section));
  read_[readIndex(row, halfOf(section))].reset();
}

void EditTable::blankRow(int row, Half half) {
  for (int s = firstSection(half); s <= lastSection(half); ++s) store(row, s, "");
}

void EditTable::emptyRow(int row, Half half) {
  for (int s = firstSection(half); s <= lastSection(half); ++s) cells_[index(row, s)].clear();
  read_[readIndex(row, half)].reset();
}

void EditTable::copyRow(int from, int to, Half half) {
  for (int s = firstSection(half); s <= lastSection(half); ++s) {
    cells_[index(to, s)] = cells_[index(from, s)];
  }
  read_[readIndex(to, half)] = read_[readIndex(from, half)];
}

void EditTable::insertRow(int r, Half half) {
  const int last = kTableRows - 1;
  if (std::string line = lineOf(last, half); !blankLine(line, half)) {
    beyond_[halfIndex(half)].push_front(std::move(line));
  }
  for (int k = last; k > r; --k) copyRow(k - 1, k, half);
  blankRow(r, half);
}

void EditTable::deleteRow(int r, Half half) {
  const int last = kTableRows - 1;
  for (int k = r; k < last; ++k) copyRow(k + 1, k, half);
  std::deque<std::string>& beyond = beyond_[halfIndex(half)];
  if (beyond.empty()) {
    blankRow(last, half);
  } else {
    load(last, half, beyond.front());
    beyond.pop_front();
  }
}

EntryFields EditTable::entry(int row) const {
  return {cell(row, 1), cell(row, 2), cell(row, 3)};
}

void EditTable::setEntry(int row, const EntryFields& fields) {
  store(row, 1, fields.key);
  store(row, 2, fields.function);
  store(row, 3, fields.text);
}

void EditTable::markKeyless(int row) {
  std::string& key = cells_[index(row, kKeySection)];
  if (!key.empty() && key[0] == ' ') key[0] = '.';
}

void EditTable::load(int row, Half half, std::string_view line) {
  if (half == Half::kMenu) {
    setEntry(row, editorFields(line));
  } else {
    store(row, kBatchSection, line);
  }
  read_[readIndex(row, half)] = std::string(line);
}

std::string EditTable::lineOf(int row, Half half) const {
  if (const auto& line = read_[readIndex(row, half)]) return *line;
  if (half == Half::kMenu) return entryLine(entry(row));
  // A batch line ends where its text ends: the blanks that fill the field are not part of
  // it, and a line ending in "\" must end there to go on into the next.
  const std::string& line = cell(row, kBatchSection);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

void EditTable::loadFile(Half half, std::vector<std::string> lines) {
  for (int row = 0; row < kTableRows; ++row) {
    const size_t n = static_cast<size_t>(row);
    if (n < lines.size()) {
      load(row, half, lines[n]);
    } else if (row < kShownRows) {
      blankRow(row, half);
    } else {
      emptyRow(row, half);
    }
  }
  if (lines.size() > static_cast<size_t>(kTableRows)) {
    lines.erase(lines.begin(), lines.begin() + kTableRows);
  } else {
    lines.clear();
  }
  setBeyond(half, std::move(lines));
}

std::vector<std::string> EditTable::linesOf(Half half) const {
  std::vector<std::string> lines;
  for (int row = 0; row < kTableRows; ++row) lines.push_back(lineOf(row, half));
  const auto& after = beyond(half);
  lines.insert(lines.end(), after.begin(), after.end());
  return lines;
}

void EditTable::setBeyond(Half half, std::vector<std::string> lines) {
  beyond_[halfIndex(half)].assign(std::make_move_iterator(lines.begin()),
                                  std::make_move_iterator(lines.end()));
}

void EditTable::emptyUnshownRows(Half half) {
  for (int row = kShownRows; row < kTableRows; ++row) emptyRow(row, half);
  beyond_[halfIndex(half)].clear();
}

}  // namespace orbloft
