// The edit table: 25 rows of four fields, the menu entry (key, function, menu text) in
// sections 1 to 3 and one line of the batch file in section 4. Rows 0 to 18 are on screen;
// rows 19 to 24 are the overflow rows that F8 pushes rows into and F9 brings them back from.
// Each half of the table belongs to one open file and is held by it as its rows (FileRows).
// A file's lines are kept whole: each row read from a file keeps its line as read until the
// user changes it, the file's lines 20 to 25 are the overflow rows, and those after them
// follow the table, where F8 pushes row 24 and from where F9 brings a line back.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_file.h"

namespace orbloft {

inline constexpr int kTableRows = 25;
inline constexpr int kShownRows = kEditorEntryLines;  // rows 0 to 18
inline constexpr int kLastShownRow = kShownRows - 1;
inline constexpr int kKeySection = 1;
inline constexpr int kFunctionSection = 2;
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
// The first and the last section of a half.
constexpr int firstSection(Half half) {
  return half == Half::kMenu ? kKeySection : kBatchSection;
}
constexpr int lastSection(Half half) {
  return half == Half::kMenu ? kTextSection : kBatchSection;
}

// The text followed by blanks, cut to `width`.
std::string fitted(std::string_view text, int width);

// Whether a line of a half's file holds nothing: only blanks, or for a menu a "." and
// blanks (the entry of a row without key, function or text).
bool blankLine(std::string_view line, Half half);

// The rows of one half of the table, as the file open in that half has them: 25 rows of the
// half's fields, and the file's lines after row 24.
class FileRows {
 public:
  explicit FileRows(Half half) : half_(half) {}

  Half half() const { return half_; }

  // A field of the half (`section` one of its sections); every field starts as an empty
  // text, which a row never filled keeps.
  const std::string& cell(int row, int section) const;
  // Replaces the whole field by the text, blank-filled and cut to the section's width: the
  // user's change, after which the row is written as the table holds it.
  void store(int row, int section, std::string_view text);
  // The row becomes blanks of its fields' widths.
  void blankRow(int row);
  // Pushes rows r ... 23 down one row, and row 24 to the front of the lines after the table
  // unless it is blank; row r becomes blank.
  void insertRow(int r);
  // Pulls rows r + 1 ... 24 up one row; row 24 takes the first line after the table, or
  // becomes blank.
  void deleteRow(int r);

  // A menu's row as the menu file's entry line holds it.
  EntryFields entry(int row) const;
  void setEntry(int row, const EntryFields& fields);
  // A menu's row whose key begins with a blank gets a "." there, as a save writes the row;
  // the row's line as read stays.
  void markKeyless(int row);

  // Reads a line of the file into a row: the fields as the editor reads them (an entry
  // line's three fields, or a batch file's first 27 characters), and the line itself,
  // which the row is written as until the user changes it.
  void load(int row, std::string_view line);
  // The line a save writes for a row: the line as read while it is unchanged, else the
  // fields (an entry line of the three fields, or section 4 without the blanks that fill
  // it).
  std::string lineOf(int row) const;

  // Reads a file's lines: lines 1 to 19 into the rows on screen (blank rows after the last
  // line), lines 20 to 25 into the overflow rows (empty rows after the last line), and the
  // rest after the table.
  void loadFile(std::vector<std::string> lines);
  // The lines a save writes: those of rows 0 to 24, then those after the table.
  std::vector<std::string> lines() const;

  // The file's lines after row 24, as a save writes them.
  const std::deque<std::string>& beyond() const { return beyond_; }
  // Empties the overflow rows and the lines after the table.
  void emptyUnshownRows();

 private:
  // The row becomes empty texts, as a row never filled is.
  void emptyRow(int row);

  struct Row {
    std::array<std::string, 3> fields;  // the half's sections in order
    // The line the row was read from, while the user has not changed it.
    std::optional<std::string> read;
  };
  static size_t index(int row) { return static_cast<size_t>(row); }
  size_t fieldIndex(int section) const {
    return static_cast<size_t>(section - firstSection(half_));
  }

  Half half_;
  std::array<Row, kTableRows> rows_;
  std::deque<std::string> beyond_;
};

}  // namespace orbloft
