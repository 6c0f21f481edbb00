/*
 * Holds one half of the edit table as rows of fixed-width fields, with the file lines that do not
 * fit waiting in beyond_. Loading cuts each line into fields but also keeps the line as read;
 * storing into a field drops that copy. Lines handed back for saving are therefore the original
 * text for untouched rows and are rebuilt from the fields for edited ones.
 */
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

// A menu line's leading '.' is passed over once, so ".   " is blank but ".." is not.
bool blankLine(std::string_view line, Half half) {
  if (half == Half::kMenu && !line.empty() && line.front() == '.') line.remove_prefix(1);
  return line.find_first_not_of(' ') == std::string_view::npos;
}

const std::string& FileRows::cell(int row, int section) const {
  return rows_[index(row)].fields[fieldIndex(section)];
}

void FileRows::store(int row, int section, std::string_view text) {
  Row& stored = rows_[index(row)];
  stored.fields[fieldIndex(section)] = fitted(text, sectionWidth(section));
  // From here lineOf must build the line from the fields, or the edit would be lost on saving.
  stored.read.reset();
}

void FileRows::blankRow(int row) {
  for (int s = firstSection(half_); s <= lastSection(half_); ++s) store(row, s, "");
}

void FileRows::emptyRow(int row) {
  rows_[index(row)] = Row{};
}

void FileRows::insertRow(int r) {
  const int last = kTableRows - 1;
  // The last row is about to be overwritten; its line goes to the front of beyond_ to keep file
  // order, unless it is blank.
  if (std::string line = lineOf(last); !blankLine(line, half_)) beyond_.push_front(std::move(line));
  // Runs upwards from the bottom so that each row is copied before it is overwritten.
  for (int k = last; k > r; --k) rows_[index(k)] = rows_[index(k - 1)];
  blankRow(r);
}

void FileRows::deleteRow(int r) {
  const int last = kTableRows - 1;
  for (int k = r; k < last; ++k) rows_[index(k)] = rows_[index(k + 1)];
  if (beyond_.empty()) {
    blankRow(last);
  } else {
    load(last, beyond_.front());
    beyond_.pop_front();
  }
}

EntryFields FileRows::entry(int row) const {
  return {cell(row, 1), cell(row, 2), cell(row, 3)};
}

void FileRows::setEntry(int row, const EntryFields& fields) {
  store(row, 1, fields.key);
  store(row, 2, fields.function);
  store(row, 3, fields.text);
}

void FileRows::markKeyless(int row) {
  std::string& key = rows_[index(row)].fields[0];
  // Written past store on purpose of keeping `read`: a row not edited still gives back its line
  // without this dot.
  if (!key.empty() && key[0] == ' ') key[0] = '.';
}

void FileRows::load(int row, std::string_view line) {
  if (half_ == Half::kMenu) {
    setEntry(row, editorFields(line));
  } else {
    store(row, kBatchSection, line);
  }
  // Must follow the stores above, which each reset `read`.
  rows_[index(row)].read = std::string(line);
}

std::string FileRows::lineOf(int row) const {
  if (const auto& line = rows_[index(row)].read) return *line;
  if (half_ == Half::kMenu) return entryLine(entry(row));
  // A batch line ends where its text ends: the blanks that fill the field are not part of
  // it, and a line ending in "\" must end there to go on into the next.
  const std::string& line = cell(row, kBatchSection);
  // For an all-blank field npos + 1 wraps to 0, giving an empty line.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

void FileRows::loadFile(std::vector<std::string> lines) {
  for (int row = 0; row < kTableRows; ++row) {
    const size_t n = static_cast<size_t>(row);
    if (n < lines.size()) {
      load(row, lines[n]);
    } else if (row < kShownRows) {
      blankRow(row);
    } else {
      emptyRow(row);
    }
  }
  if (lines.size() > static_cast<size_t>(kTableRows)) {
    lines.erase(lines.begin(), lines.begin() + kTableRows);
  } else {
    lines.clear();
  }
  beyond_.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

std::vector<std::string> FileRows::lines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < kTableRows; ++row) lines.push_back(lineOf(row));
  lines.insert(lines.end(), beyond_.begin(), beyond_.end());
  return lines;
}

void FileRows::emptyUnshownRows() {
  for (int row = kShownRows; row < kTableRows; ++row) emptyRow(row);
  beyond_.clear();
}

}  // namespace orbloft
