/*
 * Checks the fixed-column text of menu files from both ends: single lines are read and written
 * field by field, then whole files go through readMenuFile and writeMenuFile by way of the rig's
 * files. A main menu opens with a settings line, which the reader takes only when its flag asks
 * for it, and entry lines follow; a submenu holds entry lines alone. Expected strings are counted
 * out by column, so a blank more or less in them changes what is tested. Several tests read a
 * written line back, to show that both sides agree on the columns.
 */
#include "common/menu_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Lines = std::vector<std::string>;

TEST(SettingsLine, NumbersAreReadFromTheirTwoColumns) {
  // Counting columns from 1, the origin's row lies in 20 and 21, its column in 28 and 29, the menu
  // background in 39 and 40 and the editor background in 59 and 60.
  const std::string line(kNewMainSettingsLine);
  struct Case {
    Setting setting;
    int value;
  } const fresh[] = {
      {Setting::kOriginRow, 5},
      {Setting::kOriginColumn, 24},
      {Setting::kMenuForeground, 2},
      {Setting::kMenuBackground, 0},
      {Setting::kAppointmentForeground, 3},
      {Setting::kAppointmentBackground, 4},
      {Setting::kEditorForeground, 2},
      {Setting::kEditorBackground, 1},
  };
  for (const auto& c : fresh) {
    EXPECT_EQ(settingValue(line, c.setting), c.value)
        << "the setting at column " << static_cast<int>(c.setting);
  }
  // The last setting ends in column 60, so this length shows that the fresh line cuts none short.
  EXPECT_EQ(line.size(), 60u);
}

TEST(SettingsLine, BlankMissingAndOddColumnsReadByTheColumnRule) {
  struct Case {
    const char* what;
    // The row with a NUL joins two literals because \0 and 3 written together would be one octal
    // escape, and it gives the length so that the NUL does not end the string.
    std::string line;
    Setting setting;
    int value;
    // False when the line ends before the field's first column: the text up to ROW is 18 long and
    // the field starts at 20. Blank columns are present and read as 0, so the value alone cannot
    // tell a missing field from a blank one.
    bool present;
  } const cases[] = {
      {"an empty line", "", Setting::kOriginRow, 0, false},
      {"a line that stops before the field", ".MENU          ROW", Setting::kOriginRow, 0, false},
      {"a line holding only the first column", std::string(19, ' ') + "7", Setting::kOriginRow, 7,
       true},
      {"two digits", std::string(19, ' ') + "12", Setting::kOriginRow, 12, true},
      {"a digit and a blank", std::string(19, ' ') + "7 ", Setting::kOriginRow, 7, true},
      {"a blank and a digit", std::string(19, ' ') + " 7", Setting::kOriginRow, 7, true},
      {"blank columns", std::string(30, ' '), Setting::kOriginColumn, 0, true},
      {"a letter ends the number", std::string(27, ' ') + "4X", Setting::kOriginColumn, 4, true},
      {"a letter first gives 0", std::string(27, ' ') + "X4", Setting::kOriginColumn, 0, true},
      {"the last colour cut short", std::string(58, ' ') + "1", Setting::kEditorBackground, 1,
       true},
      {"a NUL in the field",
       std::string(19, ' ') + std::string("\0"
                                          "3",
                                          2),
       Setting::kOriginRow, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settingValue(c.line, c.setting), c.value) << c.what;
    EXPECT_EQ(settingPresent(c.line, c.setting), c.present) << c.what;
  }
}

TEST(SettingsLine, WritersLeaveNoDigitOfTheOldValue) {
  struct Case {
    const char* what;
    Setting setting;
    int value;
    // Row and column are written from the left of their field, colours from the right: a 7 becomes
    // 7 and a blank as a row, a blank and 7 as a colour. Both columns are overwritten either way,
    // so the 2 of an old 12 goes.
    std::string expected;
  } const cases[] = {
      {"row 12 to 7", Setting::kOriginRow, 7,
       ".MENU          ROW 7   COL 24      2   0     3   4     2   1"},
      {"row to 20", Setting::kOriginRow, 20,
       ".MENU          ROW 20  COL 24      2   0     3   4     2   1"},
      {"column to 5", Setting::kOriginColumn, 5,
       ".MENU          ROW 12  COL 5       2   0     3   4     2   1"},
      {"column to 70", Setting::kOriginColumn, 70,
       ".MENU          ROW 12  COL 70      2   0     3   4     2   1"},
      {"menu foreground", Setting::kMenuForeground, 6,
       ".MENU          ROW 12  COL 24      6   0     3   4     2   1"},
      {"editor background", Setting::kEditorBackground, 7,
       ".MENU          ROW 12  COL 24      2   0     3   4     2   7"},
      {"a hand-edited colour of two digits, written back whole", Setting::kMenuBackground, 12,
       ".MENU          ROW 12  COL 24      2  12     3   4     2   1"},
  };
  // The fresh line has the one-digit row 5. Starting from 12 gives the first case a second digit
  // that has to vanish.
  std::string base = withSetting(std::string(kNewMainSettingsLine), Setting::kOriginRow, 12);
  ASSERT_EQ(base, ".MENU          ROW 12  COL 24      2   0     3   4     2   1");
  for (const auto& c : cases) {
    std::string written = withSetting(base, c.setting, c.value);
    EXPECT_EQ(written, c.expected) << c.what;
    EXPECT_EQ(settingValue(written, c.setting), c.value) << c.what;
  }
  // The reserved columns and labels are carried through; a short line is filled out.
  EXPECT_EQ(withSetting(".ABCD", Setting::kOriginRow, 3), ".ABCD" + std::string(14, ' ') + "3 ");
}

TEST(EntryLine, FieldsAndKindsByColumn) {
  // The key takes columns 1 and 2, the function 5 to 13, and the text starts at 16. Key and
  // function are filled with blanks where the line is short, so an empty line still gives two and
  // nine blanks, while a missing text is empty.
  struct Case {
    std::string line;
    std::string key;
    std::string function;
    std::string text;
    // The function's first character decides: % and ! hand off, & refers to another menu, and @
    // starts a special name. @APTXYZ and @apt both count as appointments, but @feat, @Inst and the
    // unknown @OTHER are treated as plain commands.
    FunctionKind kind;
  } const cases[] = {
      {"A   %GAMES     Games", "A ", "%GAMES   ", "Games", FunctionKind::kHandOffAndBack},
      {"B   !WP        Word processing", "B ", "!WP      ", "Word processing",
       FunctionKind::kHandOff},
      {"F1  &TOOLS     Tools", "F1", "&TOOLS   ", "Tools", FunctionKind::kOtherMenu},
      {"C   @APTXYZ    Appointments", "C ", "@APTXYZ  ", "Appointments",
       FunctionKind::kAppointments},
      {"D   @apt", "D ", "@apt     ", "", FunctionKind::kAppointments},
      {"E   @FEATURES  Features", "E ", "@FEATURES", "Features", FunctionKind::kFeatures},
      {"E   @feat", "E ", "@feat    ", "", FunctionKind::kCommand},
      {"G   @INST", "G ", "@INST    ", "", FunctionKind::kInstructions},
      {"G   @Inst", "G ", "@Inst    ", "", FunctionKind::kCommand},
      {"H   @mem", "H ", "@mem     ", "", FunctionKind::kResidentPause},
      {"Q   @QUIT      Quit", "Q ", "@QUIT    ", "Quit", FunctionKind::kQuit},
      {"Q   @quit", "Q ", "@quit    ", "", FunctionKind::kQuit},
      {"S   @DOS", "S ", "@DOS     ", "", FunctionKind::kCommandProcessor},
      {"X   @OTHER", "X ", "@OTHER   ", "", FunctionKind::kCommand},
      {"K   K_EDIT     Edit menus", "K ", "K_EDIT   ", "Edit menus", FunctionKind::kCommand},
      {".                                                 ", ". ", "         ",
       std::string(35, ' '), FunctionKind::kCommand},
      {"    ", "  ", "         ", "", FunctionKind::kCommand},
      {"Z   &A", "Z ", "&A       ", "", FunctionKind::kOtherMenu},
      {"Z  ", "Z ", "         ", "", FunctionKind::kCommand},
      {"", "  ", "         ", "", FunctionKind::kCommand},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyField(c.line), c.key) << c.line;
    EXPECT_EQ(functionField(c.line), c.function) << c.line;
    EXPECT_EQ(std::string(menuText(c.line)), c.text) << c.line;
    EXPECT_EQ(functionKind(c.line), c.kind) << c.line;
  }
  // What follows the mark is cut or filled to a fixed width: six characters for a menu, columns 6
  // to 11, and eight for a hand-off, so ABCDEFGHIJ ends at H. A plain command has no mark and is
  // read from column 5.
  EXPECT_EQ(menuReference("F1  &TOOLS     Tools"), "TOOLS ");
  EXPECT_EQ(handOffCommand("A   %GAMES     Games"), "GAMES   ");
  EXPECT_EQ(handOffCommand("A   !ABCDEFGHIJ"), "ABCDEFGH");
  EXPECT_EQ(commandLine("K   K_EDIT     Edit menus"), "K_EDIT  ");
}

TEST(EntryLine, MenuNumberWrittenOverTheReferenceAndReadBack) {
  struct Case {
    std::string line;
    int number;
    std::string written;
  } const cases[] = {
      {"F1  &TOOLS     Tools", 3, "F1  & 3        Tools"},
      {"F1  &TOOLS     Tools", 20, "F1  & 20       Tools"},
      {"Z   &A", 1, "Z   & 1    "},  // a short line is filled to column 11
  };
  for (const auto& c : cases) {
    // Columns 6 to 11 are replaced whole by a blank, the digits and more blanks, so no letter of
    // TOOLS remains and the menu text keeps its place at column 16.
    std::string written = withMenuNumber(c.line, c.number);
    EXPECT_EQ(written, c.written) << c.line;
    EXPECT_EQ(menuNumber(written), c.number) << c.line;
  }
}

TEST(EntryLine, EditorCommandInEitherCaseButNotMixed) {
  struct Case {
    std::string line;
    // The name has to match to its end and stand without a mark: K_EDITOR and %K_EDIT both fail.
    bool runsEditor;
  } const cases[] = {
      {"K   K_EDIT     Edit menus", true},
      {"K   k_edit", true},
      {"K   K_Edit     Edit menus", false},  // runs the editor, but is not known for it
      {"K   K_EDITOR   Edit", false},
      {"K   %K_EDIT    Edit", false},
      {"K   ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(runsEditor(c.line), c.runsEditor) << c.line;
}

TEST(EntryLine, WriterAndEditorReaderAgree) {
  struct Case {
    const char* what;
    EntryFields fields;
    // Key 2, gap 2, function 9, gap 2 and text 35 make 50 columns. A blank key puts a dot in
    // column 1; empty fields get no dot and leave just the two gaps, four blanks.
    std::string line;
  } const cases[] = {
      {"a full entry",
       {"A ", "%GAMES   ", "Games" + std::string(30, ' ')},
       "A   %GAMES     Games" + std::string(30, ' ')},
      {"no key: written with a dot",
       {"  ", "&TOOLS   ", std::string(35, ' ')},
       ".   &TOOLS   " + std::string(37, ' ')},
      {"a blanked row",
       {"  ", std::string(9, ' '), std::string(35, ' ')},
       "." + std::string(49, ' ')},
      {"a row never filled", {"", "", ""}, "    "},
      {"a function key",
       {"F0", "@QUIT    ", std::string(35, ' ')},
       "F0  @QUIT    " + std::string(37, ' ')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entryLine(c.fields), c.line) << c.what;
    // A row never filled is left out because it does not come back as it was: its line reads as a
    // blank key, not an empty one, as the last check of this test shows.
    if (!c.fields.key.empty()) {
      EntryFields back = editorFields(c.line);
      EXPECT_EQ(back.key, c.fields.key) << c.what;
      EXPECT_EQ(back.function, c.fields.function) << c.what;
      EXPECT_EQ(back.text, c.fields.text) << c.what;
    }
  }
  // The shell keeps the dot: for it the key field of a keyless line is ". ".
  EXPECT_EQ(keyField("." + std::string(49, ' ')), ". ");
  EXPECT_EQ(editorFields("    ").key, "  ");
}

TEST(MenuFile, ReaderTakesTheSettingsLineAndAtMost25EntryLines) {
  test::TestRig rig;
  Lines main{std::string(kNewMainSettingsLine)};
  // Five more than the reader takes. The settings line does not count towards the limit, so the
  // last entry kept is L24, the 25th.
  for (int r = 0; r < 30; ++r) main.push_back("L" + std::to_string(r));
  rig.writeLines("K_MAIN.DAT", main);
  auto menu = readMenuFile(rig.files, "MAIN", true);
  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->settings, std::string(kNewMainSettingsLine));
  ASSERT_EQ(menu->entries.size(), 25u);
  EXPECT_EQ(menu->entries[24], "L24");
  // The blanks that fill a six-column menu reference are no part of the file name: this finds
  // K_MAIN.DAT as well.
  auto editorView = readMenuFile(rig.files, "MAIN  ", true, kEditorEntryLines);
  ASSERT_TRUE(editorView.has_value());
  EXPECT_EQ(editorView->entries.size(), 19u);
}

TEST(MenuFile, ASubMenuHasNoSettingsLineEvenIfItsFirstLineLooksLikeOne) {
  test::TestRig rig;
  rig.writeLines("K_TOOLS.DAT", {std::string(kNewMainSettingsLine), "A   !X"});
  // The false decides, not the content: the first line is kept as an ordinary entry instead of
  // being skipped.
  auto menu = readMenuFile(rig.files, "TOOLS ", false);
  ASSERT_TRUE(menu.has_value());
  EXPECT_FALSE(menu->settings.has_value());
  EXPECT_EQ(menu->entries, (Lines{std::string(kNewMainSettingsLine), "A   !X"}));
}

TEST(MenuFile, EmptyMissingAndBinaryFiles) {
  test::TestRig rig;
  // A missing file gives no menu at all, while the empty one below gives a menu with neither
  // settings nor entries.
  EXPECT_FALSE(readMenuFile(rig.files, "MAIN", true).has_value());
  rig.writeBytes("K_MAIN.DAT", "");
  auto empty = readMenuFile(rig.files, "MAIN", true);
  ASSERT_TRUE(empty.has_value());
  EXPECT_FALSE(empty->settings.has_value());
  EXPECT_TRUE(empty->entries.empty());
  // The overlong line is cut, but the reader must still go on to its end: the next entry has to
  // start at A, not somewhere in the middle of the \xFF bytes.
  std::string binary(100000, '\xFF');
  binary[500] = '\0';
  binary += "\nA   !X";  // a long first line, then an entry without a line end
  rig.writeBytes("K_B.DAT", binary);
  auto odd = readMenuFile(rig.files, "B     ", false);
  ASSERT_TRUE(odd.has_value());
  ASSERT_EQ(odd->entries.size(), 2u);
  EXPECT_EQ(characterCount(odd->entries[0]), kLongestMenuLine);  // what a line can use
  EXPECT_EQ(functionKind(odd->entries[1]), FunctionKind::kHandOff);
}

TEST(MenuFile, WriterMakesTheSettingsLineAnd25EntryLines) {
  test::TestRig rig;
  std::vector<EntryFields> rows(25);
  rows[0] = {"A ", "%GAMES   ", "Games" + std::string(30, ' ')};
  // Rows 1 to 18 are blanked and come out with a dot; rows 19 to 24 keep the empty fields they
  // were made with and come out as four blanks.
  for (int r = 1; r < 19; ++r)
    rows[static_cast<size_t>(r)] = {"  ", std::string(9, ' '), std::string(35, ' ')};
  ASSERT_TRUE(writeMenuFile(rig.files, "MAIN  ", std::string(kNewMainSettingsLine), rows));
  std::string expected = std::string(kNewMainSettingsLine) + "\r\n" + "A   %GAMES     Games" +
                         std::string(30, ' ') + "\r\n";
  for (int r = 1; r < 19; ++r) expected += "." + std::string(49, ' ') + "\r\n";
  for (int r = 19; r < 25; ++r) expected += "    \r\n";
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"), expected);
  auto back = readMenuFile(rig.files, "MAIN", true);
  ASSERT_TRUE(back.has_value());
  // The lines of four blanks count as entries too, so the number of rows survives the way out and
  // back.
  EXPECT_EQ(back->entries.size(), 25u);
  EXPECT_EQ(keyField(back->entries[0]), "A ");
  EXPECT_EQ(handOffCommand(back->entries[0]), "GAMES   ");
}

// What a menu text shows from the origin's column: cut before column 79, and of an origin
// off the screen (a hand-edited settings line) only what lies on it.
TEST(MenuFile, AMenuTextShowsWhatLiesOnTheScreen) {
  const std::string text35 = "Games of every kind, and some more.";
  struct Case {
    // A view into text35 or a literal; text35 is a named string so that it outlives the table.
    std::string_view text;
    int col;
    // The column where the visible part starts, with that part, or nothing when no character lands
    // in columns 1 to 78. From 70, nine characters fit; from -3, four are lost in columns -3 to 0
    // and the s of Games lands in column 1.
    std::optional<std::pair<int, std::string>> shown;
  } const cases[] = {
      {"Games", 24, {{24, "Games"}}}, {text35, 70, {{70, text35.substr(0, 9)}}},
      {text35, 78, {{78, "G"}}},      {text35, 79, std::nullopt},
      {text35, 99, std::nullopt},     {"Games", 0, {{1, "ames"}}},
      {"Games", -3, {{1, "s"}}},      {"Games", -4, std::nullopt},
      {"", 24, std::nullopt},
  };
  for (const auto& c : cases) {
    auto shown = shownMenuText(c.text, c.col);
    // A mismatch ends the test here, because the comparisons below would otherwise read an empty
    // optional.
    ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.text << " at " << c.col;
    if (!shown) continue;
    EXPECT_EQ(shown->col, c.shown->first) << c.text << " at " << c.col;
    EXPECT_EQ(shown->text, c.shown->second) << c.text << " at " << c.col;
  }
}

}  // namespace
}  // namespace orbloft
