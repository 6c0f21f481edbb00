#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Lines = std::vector<std::string>;

TEST(TextEncoding, AFileIsUtf8OnlyWhenValidAndHoldingAMultiByteCharacter) {
  struct Case {
    const char* what;
    Lines lines;
    bool cut;
    Encoding::Form form;
  } const cases[] = {
      {"ASCII", {"plain", "text"}, false, Encoding::kCp437},
      {"nothing", {}, false, Encoding::kCp437},
      {"an accent", {"plain", "Caf\xC3\xA9"}, false, Encoding::kUtf8},
      {"a character of four bytes", {"\xF0\x9F\x98\x80"}, false, Encoding::kUtf8},
      {"CP437 accents", {"Caf\x82"}, false, Encoding::kCp437},
      {"CP437 box characters that look like a lead byte",
       {"\xC9\xCD\xBB"},
       false,
       Encoding::kCp437},
      {"UTF-8 with one stray high byte", {"Caf\xC3\xA9", "\xFF"}, false, Encoding::kCp437},
      {"an overlong form", {"\xC0\xAF"}, false, Encoding::kCp437},
      {"a surrogate", {"\xED\xA0\x80"}, false, Encoding::kCp437},
      {"a character broken off at a line's end", {"Caf\xC3"}, false, Encoding::kCp437},
      {"the same where the file was cut there", {"x\xC3\xA9", "Caf\xC3"}, true, Encoding::kUtf8},
      {"a broken character in a cut file", {"\xC3(x"}, true, Encoding::kCp437},
      // Valid UTF-8 that is no text: the CP437 it is.
      {"a C1 control code", {"\xC2\x80 x"}, false, Encoding::kCp437},
      {"a combining mark with no letter before it", {"\xCC\xB9 Quit"}, false, Encoding::kCp437},
      {"a private-use character", {"\xEE\x80\x80"}, false, Encoding::kCp437},
      {"an unassigned one", {"\xCD\xB8"}, false, Encoding::kCp437},
      // Marks and selectors where text has them.
      {"a mark on its letter", {"e\xCC\x81t\xC3\xA9"}, false, Encoding::kUtf8},
      {"Hebrew points on their letters", {"\xD7\xA9\xD6\xB8\xD7\x9C"}, false, Encoding::kUtf8},
      {"an emoji in its emoji form", {"\xE2\x9D\xA4\xEF\xB8\x8F"}, false, Encoding::kUtf8},
  };
  for (const auto& c : cases) EXPECT_EQ(textForm(c.lines, c.cut), c.form) << c.what;
}

// A line is passed over eight bytes at a time while they are all ASCII: a character at any
// place of a long line, before, across and after each group of eight, is still seen, as
// is a stray byte there, and a combining mark sits on the letter that ends a run of ASCII
// but not on a blank.
TEST(TextEncoding, ACharacterAnywhereInALongAsciiLineIsSeen) {
  const std::string ascii(40, 'a');
  for (size_t at = 0; at + 2 <= ascii.size(); ++at) {
    std::string accent = ascii;
    accent.replace(at, 2, "\xC3\xA9");
    EXPECT_EQ(textForm({ascii, accent}, false), Encoding::kUtf8) << "an accent at " << at;
    std::string stray = accent;
    stray[at + 1] = '\xFF';
    EXPECT_EQ(textForm({accent, stray}, false), Encoding::kCp437) << "a stray byte at " << at;
    std::string broken = ascii.substr(0, at) + "\xC3";
    EXPECT_EQ(textForm({accent, broken}, false), Encoding::kCp437) << "broken off at " << at;
    std::string onLetter = ascii.substr(0, at + 1) + "\xCC\x81";
    EXPECT_EQ(textForm({onLetter}, false), Encoding::kUtf8) << "a mark on a letter at " << at;
    std::string onBlank = ascii.substr(0, at) + " \xCC\x81";
    EXPECT_EQ(textForm({onBlank}, false), Encoding::kCp437) << "a mark on a blank at " << at;
  }
}

// Menus as users write them: CP437 box art and accented CP437 text read as CP437, whatever
// UTF-8 their bytes would make; UTF-8 of every script reads as UTF-8, every character kept.
// What is read is the text the screen shows.
TEST(TextEncoding, EveryScriptReadsInItsOwnForm) {
  struct Case {
    const char* what;
    std::string stored;
    Encoding::Form form;
    std::string read;
  } const cases[] = {
      {"Cyrillic", "\xD0\x9F\xD0\xBE\xD1\x87\xD1\x82\xD0\xB0 \xD0\xB8", Encoding::kUtf8, "Почта и"},
      {"Greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", Encoding::kUtf8, "Αθήνα"},
      {"Polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85", Encoding::kUtf8,
       "Zażółć gęślą"},
      {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", Encoding::kUtf8, "שלום"},
      {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", Encoding::kUtf8, "日本語"},
      {"emoji", "Party \xF0\x9F\x8E\x89\xF0\x9F\x8E\x82", Encoding::kUtf8, "Party 🎉🎂"},
      {"the euro sign",
       "Pay \xE2\x82\xAC"
       "5",
       Encoding::kUtf8, "Pay €5"},
      {"the PC's glyphs in UTF-8", "\xE2\x80\xA2\xC2\xA7\xC2\xB6\xE2\x97\x84", Encoding::kUtf8,
       "•§¶◄"},
      {"CP437 box art", "\xC9\xCD\xCD\xBB\r\xBA  \xBA\r\xC8\xCD\xCD\xBC", Encoding::kCp437,
       "╔══╗♪║  ║♪╚══╝"},
      {"CP437 pairs that are UTF-8 for a combining mark", "  \xCC\xB9 Quit now \xCC\xB9",
       Encoding::kCp437, "  ╠╣ Quit now ╠╣"},
      {"CP437 shades", "\xB0\xB1\xB2\xDB", Encoding::kCp437, "░▒▓█"},
      {"accented CP437 text",
       "Caf\x82 na\x8Bve \x9A"
       "ber",
       Encoding::kCp437, "Café naïve Über"},
      {"CP437 control codes stay the codes they are", "a\tb\x01", Encoding::kCp437, "a\tb\x01"},
  };
  for (const auto& c : cases) {
    Lines lines{c.stored};
    Encoding encoding = decodeLines(lines, false);
    EXPECT_EQ(encoding.form, c.form) << c.what;
    // A lone CR stays inside a line; the screen shows its glyph.
    std::string read = lines[0];
    for (size_t at; (at = read.find('\r')) != std::string::npos;) read.replace(at, 1, "♪");
    EXPECT_EQ(read, c.read) << c.what;
    // Written back in its own form, the line is what was stored.
    EXPECT_EQ(encodedLine(lines[0], encoding.form), c.stored) << c.what;
  }
}

// CP437 holds its own glyphs, those of codes 1-31 and 127 as those codes; any other
// character (a look-alike too) it cannot hold, and a line with one is not encoded at all.
TEST(TextEncoding, Cp437HoldsItsGlyphsAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::optional<std::string> cp437;
  } const cases[] = {
      {"Caf\xC3\xA9 \xE2\x95\x90", "Caf\x82 \xCD"},
      {"\xE2\x98\xBA\xE2\x97\x84\xE2\x8C\x82", "\x01\x11\x7F"},  // ☺◄⌂
      {"a\tb", "a\tb"},
      {"Pay \xE2\x82\xAC"
       "5",
       std::nullopt},
      {"\xD0\xAF", std::nullopt},  // Я
      {"\xCE\xB2", std::nullopt},  // β, drawn like ß but another letter
      // The glyphs of the codes that end a line (LF) and a file's text (Ctrl-Z): as bytes
      // they would split the record or hide every line after it.
      {"a\xE2\x97\x99"
       "b",
       std::nullopt},                              // ◙, code 10
      {"Gate \xE2\x86\x92 B5", std::nullopt},      // →, code 26
      {"\xE2\x99\xAA \xE2\x86\x90", "\x0D \x1B"},  // ♪ and ←, codes 13 and 27
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodedLine(c.text, Encoding::kCp437), c.cp437) << c.text;
    EXPECT_EQ(encodedLine(c.text, Encoding::kUtf8), c.text) << c.text;
    EXPECT_EQ(firstNotHeld(c.text, Encoding::kCp437).has_value(), !c.cp437) << c.text;
  }
}

// Files in each form: what a reader gets and what a rewrite of the lines read, with a line
// added, writes; a CP437 file that cannot hold the line is not written.
TEST(TextEncoding, AFileIsReadAndRewrittenInItsOwnForm) {
  struct Case {
    const char* what;
    std::string stored;
    Lines read;
    Encoding::Form form;
    std::string rewritten;  // the lines read, then "né ═"
  } const cases[] = {
      {"CP437",
       "Caf\x82 \xCD\xCD\r\n\xC9\xCD\xBB\r\n",
       {"Café ══", "╔═╗"},
       Encoding::kCp437,
       "Caf\x82 \xCD\xCD\r\n\xC9\xCD\xBB\r\nn\x82 \xCD\r\n"},
      {"UTF-8 with accents, box characters and characters CP437 lacks",
       "Caf\xC3\xA9 \xE2\x95\x90\r\n\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC\r\n",
       {"Café ═", "“q” €"},
       Encoding::kUtf8,
       "Caf\xC3\xA9 \xE2\x95\x90\r\n\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC\r\nn\xC3\xA9 "
       "\xE2\x95\x90\r\n"},
      {"UTF-8 with LF line ends",
       "na\xC3\xAFve\n",
       {"naïve"},
       Encoding::kUtf8,
       "na\xC3\xAFve\r\nn\xC3\xA9 \xE2\x95\x90\r\n"},
      {"ASCII, whose new files are CP437 here",
       "plain\r\n",
       {"plain"},
       Encoding::kCp437,
       "plain\r\nn\x82 \xCD\r\n"},
      {"invalid UTF-8 with high bytes",
       "Caf\xC3\xA9 \xFF\r\n",
       {"Caf├⌐ \u00A0"},
       Encoding::kCp437,
       "Caf\xC3\xA9 \xFF\r\nn\x82 \xCD\r\n"},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    rig.writeBytes("K_A.DAT", c.stored);
    auto file = rig.files.read("K_A.DAT", ReadLimits{});
    ASSERT_TRUE(file) << c.what;
    EXPECT_EQ(file->lines, c.read) << c.what;
    EXPECT_EQ(file->encoding.form, c.form) << c.what;
    Lines lines = file->lines;
    lines.push_back("né ═");
    ASSERT_TRUE(rig.files.rewrite("K_A.DAT", lines, file->encoding)) << c.what;
    EXPECT_EQ(rig.readBytes("K_A.DAT"), c.rewritten) << c.what;
    // As stored: the bytes of each line, never decoded.
    auto stored = rig.files.read("K_A.DAT", ReadLimits{}, TextForm::kAsStored);
    ASSERT_TRUE(stored) << c.what;
    EXPECT_EQ(stored->lines, splitLines(c.rewritten)) << c.what;
    // A character CP437 lacks: a CP437 file is left as it is and says why.
    lines.push_back("€");
    FileResult written = rig.files.rewrite("K_A.DAT", lines, file->encoding);
    EXPECT_EQ(written.ok, c.form == Encoding::kUtf8) << c.what;
    if (!written) {
      EXPECT_EQ(written.error, "Not writing K_A.DAT: it is in CP437, which has no €") << c.what;
      EXPECT_EQ(rig.readBytes("K_A.DAT"), c.rewritten) << c.what;
    }
  }
}

// A file of nothing but ASCII takes the form of new files when it is given more: UTF-8
// under a UTF-8 locale, so that a user there never meets a refusal for a file that CP437
// never marked.
TEST(TextEncoding, AnAsciiFileTakesTheFormOfNewFiles) {
  for (Encoding::Form form : {Encoding::kUtf8, Encoding::kCp437}) {
    test::TempDir dir;
    Files files(dir.path(), form);
    ASSERT_TRUE(files.rewrite("K_A.DAT", Lines{"plain"}));
    auto file = files.read("K_A.DAT", ReadLimits{});
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->encoding.asciiOnly);
    ASSERT_TRUE(files.rewrite("K_A.DAT", Lines{"plain", "n\xC3\xA9"}, file->encoding));
    auto again = files.read("K_A.DAT", ReadLimits{}, TextForm::kAsStored);
    EXPECT_EQ(again->lines[1], form == Encoding::kUtf8 ? "n\xC3\xA9" : "n\x82");
  }
}

TEST(TextEncoding, ALineCutAtItsLimitLosesNoMoreThanTheCharacterBrokenOff) {
  test::TestRig rig;
  // "Caf" and the first byte of "é" fit the limit of four bytes.
  rig.writeBytes("K_A.DAT", "Caf\xC3\xA9\r\n\xE2\x95\x90\r\n");
  auto file = rig.files.read("K_A.DAT", ReadLimits{.lineLength = 4});
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->cut);
  EXPECT_EQ(file->encoding.form, Encoding::kUtf8);
  EXPECT_EQ(file->lines, (Lines{"Caf", "\xE2\x95\x90"}));
}

}  // namespace
}  // namespace orbloft
