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

void EditTable::store(int row, int section, std::string_view text) {
  cells_[index(row, section)] = fitted(text, sectionWidth(section));
}

void EditTable::blankRow(int row, Half half) {
  for (int s = firstSection(half); s <= lastSection(half); ++s) store(row, s, "");
}

void EditTable::copyRow(int from, int to, Half half) {
  for (int s = firstSection(half); s <= lastSection(half); ++s) {
    cells_[index(to, s)] = cells_[index(from, s)];
  }
}

void EditTable::insertRow(int r, Half half) {
  for (int k = kTableRows - 1; k > r; --k) copyRow(k - 1, k, half);
  blankRow(r, half);
}

void EditTable::deleteRow(int r, Half half) {
  for (int k = r; k < kTableRows - 1; ++k) copyRow(k + 1, k, half);
  blankRow(kTableRows - 1, half);
}

EntryFields EditTable::entry(int row) const {
  return {cell(row, 1), cell(row, 2), cell(row, 3)};
}

void EditTable::setEntry(int row, const EntryFields& fields) {
  store(row, 1, fields.key);
  store(row, 2, fields.function);
  store(row, 3, fields.text);
}

}  // namespace orbloft
