/*
 * Splits menu file lines into fields by 1-based columns, puts changed fields back, and reads and
 * writes whole menu files. Reading keeps the lines as text, and the column functions cut a field
 * out only when asked. Columns are counted in characters, so a multi-byte character before a field
 * does not shift it. The editor's path goes from a line through editorFields to three fields, and
 * back through entryLine when writeMenuFile writes the rows. No state is kept between calls.
 */
#include "common/menu_file.h"

#include <algorithm>
#include <iterator>

#include "common/decimal.h"
#include "common/utf8.h"

namespace orbloft {

namespace {

// A number field of a menu line: blanks anywhere among its digits (" 9" and "9 " are 9), the
// number ending at the first other character, a blank or missing field 0. The widest field
// is six columns, far from the bound.
constexpr DecimalRules kFieldRules{.blanks = DecimalRules::Blanks::kAnywhere,
                                   .other = DecimalRules::Other::kEnds,
                                   .none = 0,
                                   .most = 100000000,
                                   .clamp = true};

bool isOrigin(Setting setting) {
  return setting == Setting::kOriginRow || setting == Setting::kOriginColumn;
}

}  // namespace

int numberInColumns(std::string_view line, int first, int last) {
  // A first column below 1 would wrap to a huge offset in the unsigned casts below.
  if (first < 1 || last < first) return 0;
  const std::string_view field = firstCharacters(
      afterCharacters(line, static_cast<size_t>(first - 1)), static_cast<size_t>(last - first + 1));
  if (field.empty()) return 0;
  // The dereference relies on kFieldRules giving blank fields a value and clamping large ones; the
  // bound of 100000000 also fits an int.
  return static_cast<int>(*readDecimal(field, kFieldRules));
}

int settingValue(std::string_view line, Setting setting) {
  // The enumerator's value is the column itself: kOriginRow, 20, reads columns 20 and 21.
  const int first = static_cast<int>(setting);
  return numberInColumns(line, first, first + 1);
}

bool settingPresent(std::string_view line, Setting setting) {
  // A blank in that column counts as present, though settingValue reads it as 0, just as it reads
  // a missing one.
  return characterCount(line) >= static_cast<size_t>(setting);
}

std::string withSetting(std::string line, Setting setting, int value) {
  auto first = static_cast<size_t>(setting);
  std::string field;
  size_t start;
  if (isOrigin(setting)) {
    // The clamp keeps the field to three columns: 5 becomes " 5 " and 24 becomes " 24". It starts
    // one column early, so for the row the digits land in 20 and 21, where settingValue looks.
    field = " " + std::to_string(std::clamp(value, 0, 99));
    if (field.size() == 2) field += ' ';
    start = first - 1;
  } else {
    // A blank and the digit; a value of two digits (from a hand-edited line) fills both
    // columns, so that it is written back as it was read.
    field = std::to_string(std::clamp(value, 0, 99));
    if (field.size() == 1) field = " " + field;
    start = first;
  }
  return replacedColumns(line, start, field);
}

// The result has exactly the asked width, which lets callers compare with blank-filled text or
// index into it. `first` must be at least 1, as it is not checked here.
std::string columns(std::string_view line, int first, int last) {
  return toCharacters(afterCharacters(line, static_cast<size_t>(first - 1)),
                      static_cast<size_t>(last - first + 1));
}

std::string replacedColumns(std::string_view line, size_t first, std::string_view field) {
  const size_t width = characterCount(field);
  // Growing the line first makes both cuts below fall inside it: a line of 4 columns with a field
  // of 6 put at column 6 is filled to 11. `first` must be at least 1.
  std::string out = toCharacters(line, std::max(characterCount(line), first - 1 + width));
  const std::string_view before = firstCharacters(out, first - 1);
  const std::string_view after = afterCharacters(out, first - 1 + width);
  return std::string(before) + std::string(field) + std::string(after);
}

std::string keyField(std::string_view line) {
  return columns(line, 1, 2);
}
bool selectedBy(std::string_view line, std::string_view selection) {
  // The comparison is by bytes, so a key outside ASCII must match in all its UTF-8 bytes. An empty
  // selection matches every line.
  if (line.size() < selection.size() || line.substr(0, selection.size()) != selection) {
    return false;
  }
  // A key of one character: the column after it is there and blank.
  if (characterCount(selection) != 1) return true;
  // Without this test the key "1" would also choose the entry "10". A line that ends right after
  // the key is not chosen either.
  const std::string_view rest = line.substr(selection.size());
  return !rest.empty() && rest.front() == ' ';
}
std::string functionField(std::string_view line) {
  return columns(line, 5, 13);
}
std::string menuReference(std::string_view line) {
  return columns(line, 6, 11);
}
int menuNumber(std::string_view line) {
  return numberInColumns(line, 6, 11);
}
std::string withMenuNumber(std::string line, int number) {
  // The number 12 becomes " 12   ", which menuNumber reads back as 12 because blanks are ignored.
  // Six columns leave room for five digits after the blank.
  std::string field = " " + std::to_string(number);
  field.resize(6, ' ');
  return replacedColumns(line, 6, field);
}
std::string handOffCommand(std::string_view line) {
  return columns(line, 6, 13);
}
std::string commandLine(std::string_view line) {
  return columns(line, 5, 12);
}

bool isPlainCommand(std::string_view function) {
  // The empty test must come first, since front() needs a character.
  return function.empty() ||
         std::string_view("&!%@").find(function.front()) == std::string_view::npos;
}

bool commandCutShort(std::string_view line) {
  constexpr int kPastCommand = 5 + kCommandLength;  // column 13
  // A line that ends before column 13 is blank-filled by columns(), so it does not count as cut
  // short.
  return isPlainCommand(functionField(line)) && columns(line, kPastCommand, kPastCommand) != " ";
}

bool runsEditor(std::string_view line) {
  // Checking the kind first leaves hand-offs out: "%K_EDIT" does not count as running the editor.
  if (functionKind(line) != FunctionKind::kCommand) return false;
  std::string command = commandLine(line);
  // commandLine always gives eight characters, hence the two blanks; "K_EDIT X" does not match.
  return command == "K_EDIT  " || command == "k_edit  ";
}

std::string_view menuText(std::string_view line) {
  // The view points into the caller's line, which must outlive it.
  return afterCharacters(line, 15);
}

FunctionKind functionKind(std::string_view line) {
  // After four columns are dropped, line[0] is column 5, where the function field starts.
  line = afterCharacters(line, 4);
  if (line.empty()) return FunctionKind::kCommand;
  switch (line[0]) {
    case '&':
      return FunctionKind::kOtherMenu;
    case '!':
      return FunctionKind::kHandOff;
    case '%':
      return FunctionKind::kHandOffAndBack;
    case '@':
      break;
    default:
      return FunctionKind::kCommand;
  }
  // A built-in command: the word that begins the field.
  auto is = [&](std::string_view word) { return line.substr(0, word.size()) == word; };
  // Only the start of the field is compared, so "@MEMO" counts as @MEM. Mixed case such as "@Apt"
  // matches no word and ends as kCommand, although isPlainCommand denies it.
  if (is("@APT") || is("@apt")) return FunctionKind::kAppointments;
  if (is("@FEAT")) return FunctionKind::kFeatures;
  if (is("@INST")) return FunctionKind::kInstructions;
  if (is("@MEM") || is("@mem")) return FunctionKind::kResidentPause;
  if (is("@QUIT") || is("@quit")) return FunctionKind::kQuit;
  if (is("@DOS") || is("@dos")) return FunctionKind::kCommandProcessor;
  return FunctionKind::kCommand;
}

EntryFields editorFields(std::string_view line) {
  // Columns 3-4, 14-15 and those past 50 are not held, so entryLine writes blanks for the gaps and
  // drops the tail. The key is always two characters here, which makes key[0] valid.
  EntryFields fields{columns(line, 1, 2), columns(line, 5, 13), columns(line, 16, 50)};
  if (fields.key[0] == '.') fields.key[0] = ' ';
  return fields;
}

std::string entryLine(const EntryFields& fields) {
  std::string key = fields.key;
  if (!key.empty() && key[0] == ' ') key[0] = '.';
  // Nothing is padded here: only fields at their full widths of 2, 9 and 35 put the function at
  // column 5 and the text at 16, in a line of 50 columns.
  return key + "  " + fields.function + "  " + fields.text;
}

std::optional<ShownText> shownMenuText(std::string_view text, int col) {
  constexpr int kEndColumn = 79;  // the first column a menu text never reaches
  // With col 24 there are 55 cells, columns 24 to 78. With col -2 there are 81, of which 3 lie off
  // the left edge, leaving 78 from column 1.
  const int length = std::max(0, kEndColumn - col);
  const int offLeft = std::max(0, 1 - col);
  // Cells off the left edge are left out, a wide character across it whole.
  int skipped = 0;
  // A wide character may carry `skipped` one past `offLeft`; the text then starts a column further
  // right, and its width shrinks by as much.
  while (skipped < offLeft && !text.empty()) {
    std::string_view rest = text;
    skipped += cellWidth(takeCharacter(rest));
    text = rest;
  }
  if (length <= skipped || text.empty()) return std::nullopt;
  return ShownText{col + skipped, fittingWidth(text, length - skipped)};
}

std::string menuFileName(std::string_view menuName) {
  return "K_" + std::string(menuName) + ".DAT";
}

std::optional<MenuFile> readMenuFile(const Files& files, std::string_view menuName, bool isMain,
                                     int maxEntries) {
  // Only the lines a menu has are read, and of each what a long line can hold.
  const size_t wanted = static_cast<size_t>(std::max(maxEntries, 0)) + (isMain ? 1 : 0);
  auto file = files.read(menuFileName(menuName),
                         ReadLimits{.lines = wanted, .lineLength = kLongestMenuLine});
  if (!file) return std::nullopt;
  std::vector<std::string>& lines = file->lines;
  // A byte-order mark that an editor put before the first line is no part of it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!lines.empty() &&
      std::string_view(lines[0]).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    // Left in place, the mark would count as a character and shift every column of the first line.
    lines[0].erase(0, kByteOrderMark.size());
  }
  MenuFile menu;
  menu.cut = file->cut;
  menu.dataAfterEnd = file->dataAfterEnd;
  menu.encoding = std::move(file->encoding);
  size_t next = 0;
  if (isMain && next < lines.size()) menu.settings = lines[next++];
  // `next` is at most the number of lines, so the subtraction cannot wrap, and a short file simply
  // gives fewer entries.
  size_t count = std::min(lines.size() - next, static_cast<size_t>(std::max(maxEntries, 0)));
  // The strings are moved out, so `lines` must not be read for these entries afterwards.
  menu.entries.assign(std::make_move_iterator(lines.begin() + static_cast<long>(next)),
                      std::make_move_iterator(lines.begin() + static_cast<long>(next + count)));
  return menu;
}

FileResult writeMenuFile(const Files& files, std::string_view menuName,
                         const std::optional<std::string>& settings,
                         const std::vector<EntryFields>& rows, const Encoding& encoding) {
  std::vector<std::string> lines;
  // The settings must be the first line, where readMenuFile takes them from when isMain is set;
  // for other menus the caller passes none.
  if (settings) lines.push_back(*settings);
  for (const auto& row : rows) lines.push_back(entryLine(row));
  return files.rewrite(menuFileName(menuName), lines, encoding);
}

Encoding newMenuEncoding(const Files& files) {
  auto main = readMenuFile(files, "MAIN", true);
  // An unreadable main menu counts as a missing one, and CP437 is then handed to writtenForm,
  // which settles the form.
  return Encoding{files.writtenForm(main ? main->encoding : Encoding{Encoding::kCp437, true})};
}

}  // namespace orbloft
