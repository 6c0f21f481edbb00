// The forms of the editor's files: menus and batch files read as UTF-8 or CP437 and saved in
// the form they were read in (batch files in the locale's where that is UTF-8), a new menu
// in K_MAIN.DAT's, and the editor's own documents from the installed data directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/utf8.h"
#include "tests/editor/editor_fixture.h"

namespace orbloft {
namespace {

using test::crlf;
using test::menuLine;
using test::savedMain;
using test::TestRig;
using test::writeMain;

// Runs the editor in these surroundings until it ends or the script is spent.
int runEditorIn(TestRig& rig, const EditorSurroundings& surroundings) {
  try {
    return orbloft::runEditorIn(rig.platform, surroundings);
  } catch (const test::ScriptSpent&) {
    return -1;
  }
}

// Surroundings whose shell reads scripts in `form`, the installed files in `installed`.
EditorSurroundings surroundings(Encoding::Form form,
                                std::optional<std::filesystem::path> installed = std::nullopt) {
  return {std::move(installed), [form] { return form; }};
}

// A UTF-8 text filled with blanks to `width` characters.
std::string filled(std::string text, size_t width) {
  size_t characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (characters < width) text.append(width - characters, ' ');
  return text;
}

// A CP437 text filled with blanks to `width` characters.
std::string filledCp437(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// An entry line in UTF-8: key, function and a text of UTF-8 characters, 50 characters long.
std::string utf8MenuLine(std::string_view key, std::string_view function, std::string text) {
  return std::string(firstCharacters(menuLine(key, function, ""), 15)) +
         filled(std::move(text), 35);
}

TEST(MenuEncodings, ASavedMenuKeepsItsFormAndEveryLineNotChangedByteForByte) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;  // the third is changed
    std::string shownText;             // row 4's text as the screen shows it
  } const cases[] = {
      {"UTF-8",
       {utf8MenuLine("A", "DATE",
                     "Caf\xC3\xA9, na\xC3\xAFve \xE2\x80\x93 \xE2\x80\x9Cquotes\xE2\x80\x9D "
                     "\xE2\x82\xAC"),
        filled(".                 \xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90", 50),
        menuLine("B", "LISTDIR", "List")},
       "Café, naïve – “quotes” €"},
      {"CP437",
       {menuLine("A", "DATE", "Caf\x82, na\x8Bve"),
        filledCp437(".                 \xCD\xCD\xCD\xCD", 50), menuLine("B", "LISTDIR", "List")},
       "Café, naïve"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, c.entries);
    runEditorIn(rig, {});
    EXPECT_EQ(rig.utf8Text(4, 16, 35), filled(c.shownText, 35)) << c.what;
    rig.terminal.keys({"F7", "Down", "Down"}).type("Z").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorIn(rig, {}), 0) << c.what;
    EXPECT_EQ(rig.readBytes("K_MAIN.DAT"),
              savedMain({c.entries[0], c.entries[1], menuLine("Z", "LISTDIR", "List")}))
        << c.what;
  }
}

TEST(MenuEncodings, ALineLongerThanItsFieldIsCutByCharacters) {
  TestRig rig;
  // 36 characters of text, of 38 bytes: column 50 holds the "é".
  const std::string text = std::string(34, 'x') + "\xC3\xA9\xC3\xB1";
  writeMain(rig, {menuLine("A", "X", "").substr(0, 15) + text});
  rig.terminal.keys({"F7"}).type("Z").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorIn(rig, {}), 0);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"),
            savedMain({menuLine("Z", "X", "").substr(0, 15) + std::string(34, 'x') + "\xC3\xA9"}));
}

// A field of a CP437 menu refuses a character that CP437 lacks, with a beep and the reason
// on row 24 until the next key; the rest is typed on. A UTF-8 menu takes every character,
// and so does an ASCII one where new files are UTF-8.
TEST(MenuEncodings, ACp437MenuRefusesWhatItCannotHold) {
  struct Case {
    const char* what;
    std::string line;  // the menu's one entry
    Encoding::Form newFiles;
    std::string written;  // the entry with "Pay €5" typed as its text
    int beeps;
  } const cases[] = {
      {"CP437", menuLine("A", "X", "Caf\x82"), Encoding::kUtf8, menuLine("A", "X", "Pay 5"), 1},
      {"UTF-8", utf8MenuLine("A", "X", "Caf\xC3\xA9"), Encoding::kCp437,
       utf8MenuLine("A", "X",
                    "Pay \xE2\x82\xAC"
                    "5"),
       0},
      {"ASCII where new files are UTF-8", menuLine("A", "X", "Cafe"), Encoding::kUtf8,
       utf8MenuLine("A", "X",
                    "Pay \xE2\x82\xAC"
                    "5"),
       0},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.files = Files(rig.dir.path(), c.newFiles);
    writeMain(rig, {c.line});
    std::string reason;
    int beeps = 0;
    rig.terminal.keys({"F7", "Right", "Right"}).type("Pay \xE2\x82\xAC");
    rig.terminal.then([&] {
      reason = rig.utf8Row(24);
      beeps = rig.speaker.beeps;
    });
    rig.terminal.type("5").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorIn(rig, {}), 0) << c.what;
    EXPECT_EQ(beeps, c.beeps) << c.what;
    EXPECT_EQ(reason, c.beeps ? "This file is in CP437, which has no \xE2\x82\xAC" : "") << c.what;
    const std::string bytes = rig.readBytes("K_MAIN.DAT");
    EXPECT_NE(bytes.find("\r\n" + c.written + "\r\n"), std::string::npos) << c.what << bytes;
  }
}

// Editing only an entry's menu text keeps its command as it was written, every character.
TEST(MenuEncodings, AnEntryWhoseTextIsEditedKeepsItsCommand) {
  TestRig rig;
  writeMain(rig, {menuLine("A", "echo é€ü", "Old"), menuLine("B", "touch €", "T")});
  rig.terminal.keys({"F7", "Right", "Right"}).type("Новое").keys({"Enter", "F10", "y"});
  EXPECT_EQ(runEditorIn(rig, {}), 0);
  EXPECT_EQ(rig.readBytes("K_MAIN.DAT"),
            savedMain({menuLine("A", "echo é€ü", "Новое"), menuLine("B", "touch €", "T")}));
}

TEST(MenuEncodings, ANewMenuTakesTheFormOfTheMainMenu) {
  struct Case {
    const char* what;
    std::string mainLine;
    std::string written;  // that line as the new menu holds it
  } const cases[] = {
      {"UTF-8", utf8MenuLine("A", "X", "Caf\xC3\xA9"), utf8MenuLine("A", "X", "Caf\xC3\xA9")},
      {"CP437", menuLine("A", "X", "Caf\x82"), menuLine("A", "X", "Caf\x82")},
      {"ASCII, which is CP437", menuLine("A", "X", "Cafe"), menuLine("A", "X", "Cafe")},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {c.mainLine});
    // The new menu starts with the text showing, into which an "é" is typed.
    rig.terminal.keys({"F2"}).type("NEW").keys({"Enter", "y", "F7", "Down"}).type("B");
    rig.terminal.keys({"Enter", "Right", "Right"}).type("n\x82").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorIn(rig, {}), 0) << c.what;
    const bool utf8 = c.what == std::string("UTF-8");
    const std::string typed =
        utf8 ? utf8MenuLine("B", "", "n\xC3\xA9") : menuLine("B", "", "n\x82");
    std::string bytes = rig.readBytes("K_NEW.DAT");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.written) << c.what;
    EXPECT_NE(bytes.find("\r\n" + typed + "\r\n"), std::string::npos) << c.what << bytes;
  }
}

// A batch file line filled to the 27 characters of section 4, in UTF-8 or CP437.
std::string line27(std::string text) {
  return filled(std::move(text), 27);
}
std::string cp437Line27(std::string text) {
  return filledCp437(std::move(text), 27);
}

TEST(BatchEncodings, ABatchFileIsWrittenInUtf8UnderAUtf8LocaleElseInItsOwnForm) {
  const std::string euro = line27("echo \xE2\x82\xAC \xC3\xA9t\xC3\xA9");
  const std::string summerCp437 = cp437Line27("echo \x82t\x82");
  const std::string summerUtf8 = line27("echo \xC3\xA9t\xC3\xA9");
  struct Case {
    const char* what;
    Encoding::Form locale;
    std::string stored;  // empty: no file; else its lines after a first "echo old"
    std::string second;  // the second line as saved
    bool utf8;           // the line typed is saved in UTF-8
  } const cases[] = {
      {"a new file under a UTF-8 locale", Encoding::kUtf8, "", "", true},
      {"a new file under another locale", Encoding::kCp437, "", "", false},
      {"a CP437 file under a UTF-8 locale", Encoding::kUtf8, summerCp437, summerUtf8, true},
      {"a CP437 file under another locale", Encoding::kCp437, summerCp437, summerCp437, false},
      {"a UTF-8 file under a UTF-8 locale", Encoding::kUtf8, euro, euro, true},
      {"a UTF-8 file under another locale", Encoding::kCp437, euro, euro, true},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    if (!c.stored.empty()) rig.writeLines("CAFE.BAT", {line27("echo old"), c.stored});
    rig.terminal.keys({"F6"}).type("CAFE").keys({"Enter", "F7", "Right", "Right", "Right"});
    rig.terminal.type("echo Caf\x82").keys({"Enter", "F10", "y"});
    EXPECT_EQ(runEditorIn(rig, surroundings(c.locale)), 0) << c.what;
    // The line typed, as changed lines are, without the blanks that fill its field.
    std::vector<std::string> lines{c.utf8 ? "echo Caf\xC3\xA9" : "echo Caf\x82"};
    if (!c.second.empty()) lines.push_back(c.second);
    EXPECT_EQ(rig.readBytes("CAFE.BAT"), crlf(lines)) << c.what;
  }
}

// The locale is looked up only to save a batch file: not at the start, nor for a menu.
TEST(BatchEncodings, TheLocaleIsAskedOnlyWhenABatchFileIsSaved) {
  struct Case {
    const char* what;
    std::function<void(TestRig&)> keys;
    int asked;
  } const cases[] = {
      {"a start and an end", [](TestRig& rig) { rig.terminal.keys({"F10"}); }, 0},
      {"a menu changed and saved",
       [](TestRig& rig) {
         rig.terminal.keys({"F7"}).type("Games").keys({"Enter", "F10", "y"});
       },
       0},
      {"a batch file changed and saved",
       [](TestRig& rig) {
         rig.terminal.keys({"F6"}).type("CAFE").keys({"Enter", "F7", "Right", "Right", "Right"});
         rig.terminal.type("echo Caf\x82").keys({"Enter", "F10", "y"});
       },
       1},
  };
  for (const auto& c : cases) {
    TestRig rig;
    writeMain(rig, {});
    c.keys(rig);
    int asked = 0;
    EditorSurroundings counting{std::nullopt, [&asked] {
                                  ++asked;
                                  return Encoding::kUtf8;
                                }};
    EXPECT_EQ(runEditorIn(rig, counting), 0) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(OwnDocuments, TheHelpAndExamplesComeFromTheInstalledDirectoryWhenTheCurrentOneLacksThem) {
  // An empty directory: the first start loads the installed help, which F1 and E show.
  TestRig installed;
  installed.terminal.keys({"F1", "E"});
  runEditorIn(installed, surroundings(Encoding::kCp437, ORBLOFT_DATA_DIR));
  EXPECT_EQ(installed.speaker.beeps, 0);
  EXPECT_EQ(installed.text(6, 5, 32), "ORB*LOFT Editor Features Summary");

  // The example submenu of the installed directory, shown with its topic.
  TestRig examples;
  examples.terminal.keys({"F1", "S"});
  runEditorIn(examples, surroundings(Encoding::kCp437, ORBLOFT_DATA_DIR));
  EXPECT_EQ(examples.text(2, 31, 6), "EXPL1 ");
  EXPECT_EQ(examples.text(5, 16, 28), "A - System status, and back ");

  // The current directory's help goes first.
  TestRig own;
  test::writeHelp(own);
  own.terminal.keys({"F1", "E"});
  runEditorIn(own, surroundings(Encoding::kCp437, ORBLOFT_DATA_DIR));
  EXPECT_EQ(own.text(6, 5, 7), "Topic 0");
}

}  // namespace
}  // namespace orbloft
