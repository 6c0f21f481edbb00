// Menu files: K_<name>.DAT, the settings line of K_MAIN.DAT and the 50-column entry lines.
// Both programs address every field by these fixed columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

namespace orbloft {

// The settings line of a new K_MAIN.DAT: menu at row 5, column 24; menu colours 2 on 0,
// appointment colours 3 on 4, editor colours 2 on 1.
inline constexpr std::string_view kNewMainSettingsLine =
    ".MENU          ROW 5   COL 24      2   0     3   4     2   1";

inline constexpr int kMenuEntryLines = 25;    // entry lines in every menu file
inline constexpr int kEditorEntryLines = 19;  // entry lines the editor reads
inline constexpr int kMenuNameLength = 6;
// Bytes read of one line of a menu file; a line is 50 columns (the settings line 60).
inline constexpr size_t kLongestMenuLine = 4096;

// The widths of the three fields of an entry line: key (columns 1-2), function (5-13) and
// menu text (16-50).
inline constexpr int kKeyFieldWidth = 2;
inline constexpr int kFunctionFieldWidth = 9;
inline constexpr int kMenuTextWidth = 35;

// The numbers of the settings line, named by the first of their two columns.
enum class Setting {
  kOriginRow = 20,
  kOriginColumn = 28,
  kMenuForeground = 35,
  kMenuBackground = 39,
  kAppointmentForeground = 45,
  kAppointmentBackground = 49,
  kEditorForeground = 55,
  kEditorBackground = 59,
};

// The decimal value of columns first ... last, blanks ignored, ending at the first other
// character; missing or blank columns read as 0, a value beyond 100000000 as 100000000.
int numberInColumns(std::string_view line, int first, int last);

// The decimal value of the setting's two columns, blanks ignored; missing or blank
// columns read as 0.
int settingValue(std::string_view line, Setting setting);
// Whether the line reaches the setting's first column at all.
bool settingPresent(std::string_view line, Setting setting);
// The line with the setting changed. The origin row and column are written into three
// columns (a blank, the digits and, for one digit, a blank), so that no digit of the old
// value survives; a colour is written as a blank and its digit, or as its two digits
// when it has two (a hand-edited value, kept as it was). Everything else stays.
std::string withSetting(std::string line, Setting setting, int value);

// What choosing an entry does, by its function field (columns 5-13).
enum class FunctionKind {
  kOtherMenu,         // "&" and a menu name: show that menu
  kHandOff,           // "!" and a command: run after the shell has ended
  kHandOffAndBack,    // "%" and a command: run, then start the shell again
  kAppointments,      // @APT, @apt
  kFeatures,          // @FEAT
  kInstructions,      // @INST
  kResidentPause,     // @MEM, @mem
  kQuit,              // @QUIT, @quit
  kCommandProcessor,  // @DOS, @dos
  kCommand,           // anything else: a command line run through the command processor
};

// The columns first ... last (1-based) of a line, blank-filled where the line is shorter.
// A column holds a character, whatever the bytes of its UTF-8.
std::string columns(std::string_view line, int first, int last);
// The line with `field` in its columns from `first` (1-based) on, the line first filled
// with blanks where it is shorter.
std::string replacedColumns(std::string_view line, size_t first, std::string_view field);

std::string keyField(std::string_view line);  // columns 1-2
// Whether the line is the entry of a selection key: its first characters, as many as the
// key has, are the key exactly (case counts), and for a key of one character column 2 is
// there and blank.
bool selectedBy(std::string_view line, std::string_view selection);
std::string functionField(std::string_view line);  // columns 5-13
// The menu text: the line from column 16 on, as long as the line is.
std::string_view menuText(std::string_view line);
FunctionKind functionKind(std::string_view line);
std::string menuReference(std::string_view line);  // columns 6-11 of a "&" entry
// The menu number that start-up wrote into columns 6-11 of a "&" entry.
int menuNumber(std::string_view line);
// The "&" entry with its menu reference (columns 6-11) replaced by a blank and the menu
// number, blank-filled to six columns; a short line is first filled to column 11.
std::string withMenuNumber(std::string line, int number);
std::string handOffCommand(std::string_view line);  // columns 6-13 of a "!" or "%" entry
std::string commandLine(std::string_view line);     // columns 5-12 of a command entry
// A plain command is a function field whose first character is none of & ! % @ (a blank
// field too): the shell runs its first kCommandLength characters, columns 5-12, as a
// command line.
inline constexpr int kCommandLength = 8;
bool isPlainCommand(std::string_view function);
// Whether an entry line's plain command goes on into column 13, past the characters the
// shell runs: it would run cut short ("sleep 150" as "sleep 15"), so the shell runs nothing.
bool commandCutShort(std::string_view line);
// Whether a command entry runs the editor: its command is "K_EDIT  " or "k_edit  ", after
// which the shell starts again to read the edited menus.
bool runsEditor(std::string_view line);

// The three fields of an entry line as the editor holds them: key 2, function 9, text 35.
struct EntryFields {
  std::string key;
  std::string function;
  std::string text;
};

// An entry line as the editor reads it: a "." in column 1 is a blank again.
EntryFields editorFields(std::string_view line);
// An entry line as written: key, two blanks, function, two blanks, text, with a blank first
// column of the key replaced by ".". Empty fields (a row never filled) give four blanks.
std::string entryLine(const EntryFields& fields);

// Menu texts are drawn from this row down: row 1 holds the clock line or a header.
inline constexpr int kFirstMenuRow = 2;

// A menu text as the screen shows it when it starts at column `col`, the menu origin's:
// cut before column 79 as a menu always is, and of a hand-edited origin off the screen's
// left or right edge only the part that lies on the screen; nothing when none does.
struct ShownText {
  int col;
  std::string_view text;
};
std::optional<ShownText> shownMenuText(std::string_view text, int col);

// The file of a menu: "K_", the name (blank-filled or not) and ".DAT".
std::string menuFileName(std::string_view menuName);

struct MenuFile {
  std::optional<std::string> settings;  // K_MAIN.DAT only
  std::vector<std::string> entries;     // as read, at most the number asked for
  // The file goes on past the lines asked for, or a line past kLongestMenuLine: it was not
  // read whole.
  bool cut = false;
  // It was cut at a Ctrl-Z with more data after it (FileLines::dataAfterEnd).
  bool dataAfterEnd = false;
  Encoding encoding;  // the file's form, which a rewrite keeps
};

// Reads a menu file: for the main menu the settings line first (absent in an empty file),
// then up to `maxEntries` entry lines, each cut to kLongestMenuLine; the rest of the file is
// not read. A UTF-8 byte-order mark before the first line is read past. Nothing when the file
// cannot be read (missing, or not a regular file).
std::optional<MenuFile> readMenuFile(const Files& files, std::string_view menuName, bool isMain,
                                     int maxEntries = kMenuEntryLines);

// Writes a menu file anew in the form of `encoding`: the settings line (main menu), then
// one line per row.
FileResult writeMenuFile(const Files& files, std::string_view menuName,
                         const std::optional<std::string>& settings,
                         const std::vector<EntryFields>& rows, const Encoding& encoding = {});

// The form of a new menu file: that of K_MAIN.DAT; where there is none, or it holds only
// ASCII, that of new files (Files::newTextForm).
Encoding newMenuEncoding(const Files& files);

}  // namespace orbloft
