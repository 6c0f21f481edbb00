// The edit table: 25 rows of four fields, the menu entry (key, function, menu text) in
// sections 1 to 3 and one line of the batch file in section 4. Rows 0 to 18 are on screen;
// rows 19 to 24 are the overflow rows that F8 pushes rows into and F9 brings them back from.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/menu_file.h"

namespace orbloft {

inline constexpr int kTableRows = 25;
inline constexpr int kShownRows = kEditorEntryLines;  // rows 0 to 18
inline constexpr int kLastShownRow = kShownRows - 1;
inline constexpr int kKeySection = 1;
inline constexpr int kTextSection = 3;
inline constexpr int kBatchSection = 4;
inline constexpr int kBatchLineWidth = 27;

// The width and the screen column of section 1 ... 4.
int sectionWidth(int section);
int sectionColumn(int section);
// The screen row of a table row shown on screen.
constexpr int screenRowOf(int tableRow) {
  return tableRow + 4;
}

// The two halves of the table, which belong to different files: the menu (sections 1 to 3)
// and the batch file (section 4).
enum class Half { kMenu, kBatch };
constexpr Half halfOf(int section) {
  return section == kBatchSection ? Half::kBatch : Half::kMenu;
}

// The text followed by blanks, cut to `width`.
std::string fitted(std::string_view text, int width);

class EditTable {
 public:
  // A field; every field starts as an empty text, which a row never filled keeps.
  const std::string& cell(int row, int section) const { return cells_[index(row, section)]; }
  // Replaces the whole field by the text, blank-filled and cut to the section's width.
  void store(int row, int section, std::string_view text);
  // The half of a row becomes blanks of its widths.
  void blankRow(int row, Half half);
  // Pushes the half of rows r ... 23 down one row (row 24's is lost); row r becomes blank.
  void insertRow(int r, Half half);
  // Pulls the half of rows r + 1 ... 24 up one row; row 24 becomes blank.
  void deleteRow(int r, Half half);

  // Sections 1 to 3 of a row, as the menu file's entry line holds them.
  EntryFields entry(int row) const;
  void setEntry(int row, const EntryFields& fields);

 private:
  static size_t index(int row, int section) { return static_cast<size_t>(row * 4 + section - 1); }
  // The half of row `from` copied into row `to`.
  void copyRow(int from, int to, Half half);

  std::array<std::string, kTableRows * 4> cells_;
};

}  // namespace orbloft
