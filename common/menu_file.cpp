#include "common/menu_file.h"

#include <algorithm>
#include <iterator>

#include "common/decimal.h"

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

bool startsWith(std::string_view line, size_t column, std::string_view word) {
  return line.size() >= column - 1 + word.size() && line.substr(column - 1, word.size()) == word;
}

}  // namespace

int numberInColumns(std::string_view line, int first, int last) {
  if (first < 1 || last < first || static_cast<size_t>(first) > line.size()) return 0;
  const std::string_view field =
      line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
  return static_cast<int>(*readDecimal(field, kFieldRules));
}

int settingValue(std::string_view line, Setting setting) {
  const int first = static_cast<int>(setting);
  return numberInColumns(line, first, first + 1);
}

bool settingPresent(std::string_view line, Setting setting) {
  return line.size() >= static_cast<size_t>(setting);
}

std::string withSetting(std::string line, Setting setting, int value) {
  auto first = static_cast<size_t>(setting);
  std::string field;
  size_t start;
  if (isOrigin(setting)) {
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
  if (line.size() < start - 1 + field.size()) line.resize(start - 1 + field.size(), ' ');
  line.replace(start - 1, field.size(), field);
  return line;
}

std::string columns(std::string_view line, int first, int last) {
  std::string out(static_cast<size_t>(last - first + 1), ' ');
  for (int column = first; column <= last; ++column) {
    if (static_cast<size_t>(column) <= line.size()) {
      out[static_cast<size_t>(column - first)] = line[static_cast<size_t>(column - 1)];
    }
  }
  return out;
}

std::string keyField(std::string_view line) {
  return columns(line, 1, 2);
}
bool selectedBy(std::string_view line, std::string_view selection) {
  if (line.size() < selection.size() || line.substr(0, selection.size()) != selection) {
    return false;
  }
  return selection.size() != 1 || (line.size() >= 2 && line[1] == ' ');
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
  std::string field = " " + std::to_string(number);
  field.resize(6, ' ');
  if (line.size() < 11) line.resize(11, ' ');
  line.replace(5, 6, field);
  return line;
}
std::string handOffCommand(std::string_view line) {
  return columns(line, 6, 13);
}
std::string commandLine(std::string_view line) {
  return columns(line, 5, 12);
}

bool isPlainCommand(std::string_view function) {
  return function.empty() ||
         std::string_view("&!%@").find(function.front()) == std::string_view::npos;
}

bool commandCutShort(std::string_view line) {
  constexpr int kPastCommand = 5 + kCommandLength;  // column 13
  return isPlainCommand(functionField(line)) && columns(line, kPastCommand, kPastCommand) != " ";
}

bool runsEditor(std::string_view line) {
  if (functionKind(line) != FunctionKind::kCommand) return false;
  std::string command = commandLine(line);
  return command == "K_EDIT  " || command == "k_edit  ";
}

std::string_view menuText(std::string_view line) {
  return line.size() > 15 ? line.substr(15) : std::string_view();
}

FunctionKind functionKind(std::string_view line) {
  if (line.size() < 5) return FunctionKind::kCommand;
  switch (line[4]) {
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
  auto is = [&](std::string_view word) { return startsWith(line, 5, word); };
  if (is("@APT") || is("@apt")) return FunctionKind::kAppointments;
  if (is("@FEAT")) return FunctionKind::kFeatures;
  if (is("@INST")) return FunctionKind::kInstructions;
  if (is("@MEM") || is("@mem")) return FunctionKind::kResidentPause;
  if (is("@QUIT") || is("@quit")) return FunctionKind::kQuit;
  if (is("@DOS") || is("@dos")) return FunctionKind::kCommandProcessor;
  return FunctionKind::kCommand;
}

EntryFields editorFields(std::string_view line) {
  EntryFields fields{columns(line, 1, 2), columns(line, 5, 13), columns(line, 16, 50)};
  if (fields.key[0] == '.') fields.key[0] = ' ';
  return fields;
}

std::string entryLine(const EntryFields& fields) {
  std::string key = fields.key;
  if (!key.empty() && key[0] == ' ') key[0] = '.';
  return key + "  " + fields.function + "  " + fields.text;
}

std::optional<ShownText> shownMenuText(std::string_view text, int col) {
  constexpr int kEndColumn = 79;  // the first column a menu text never reaches
  const int length = std::max(0, kEndColumn - col);
  const int offLeft = std::max(0, 1 - col);
  if (length <= offLeft || static_cast<size_t>(offLeft) >= text.size()) return std::nullopt;
  return ShownText{col + offLeft, text.substr(static_cast<size_t>(offLeft),
                                              static_cast<size_t>(length - offLeft))};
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
  MenuFile menu;
  menu.cut = file->cut;
  menu.encoding = std::move(file->encoding);
  size_t next = 0;
  if (isMain && next < lines.size()) menu.settings = lines[next++];
  size_t count = std::min(lines.size() - next, static_cast<size_t>(std::max(maxEntries, 0)));
  menu.entries.assign(std::make_move_iterator(lines.begin() + static_cast<long>(next)),
                      std::make_move_iterator(lines.begin() + static_cast<long>(next + count)));
  return menu;
}

FileResult writeMenuFile(const Files& files, std::string_view menuName,
                         const std::optional<std::string>& settings,
                         const std::vector<EntryFields>& rows, const Encoding& encoding) {
  std::vector<std::string> lines;
  if (settings) lines.push_back(*settings);
  for (const auto& row : rows) lines.push_back(entryLine(row));
  return files.rewrite(menuFileName(menuName), lines, encoding);
}

Encoding newMenuEncoding(const Files& files) {
  auto main = readMenuFile(files, "MAIN", true);
  return Encoding{main ? main->encoding.form : Encoding::kCp437, {}};
}

}  // namespace orbloft
