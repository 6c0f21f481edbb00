#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/files.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Lines = std::vector<std::string>;

// The lines as the screen shows them: each CP437 byte as its glyph.
Lines shown(const Lines& lines) {
  Lines out;
  for (const auto& line : lines) out.push_back(cp437ToUtf8(line));
  return out;
}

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
  };
  for (const auto& c : cases) EXPECT_EQ(textForm(c.lines, c.cut), c.form) << c.what;
}

// A line is passed over eight bytes at a time while they are all ASCII: a character at any
// place of a long line, before, across and after each group of eight, is still seen, as
// is a stray byte there.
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
  }
}

TEST(TextEncoding, Utf8IsReadCharacterByCharacterIntoCp437) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp437;
  } const cases[] = {
      {"accents", "Caf\xC3\xA9 na\xC3\xAFve", "Caf\x82 na\x8Bve"},
      {"box characters; the arrow is the glyph of a control code",
       "\xE2\x95\x90\xE2\x97\x84\xE2\x94\x80\xE2\x94\x98", "\xCD?\xC4\xD9"},
      {"a dash, quotes and the euro, which CP437 lacks",
       "\xE2\x80\x93 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC", "? ?q? ?"},
      {"a smiley of four bytes", "a\xF0\x9F\x98\x80z", "a?z"},
      {"the glyphs of control codes are no text characters", "\xE2\x98\xBA\xE2\x8C\x82", "??"},
      {"control codes themselves stay", "a\tb\x01", "a\tb\x01"},
      {"a look-alike takes its CP437 byte", "\xCE\xB2", "\xE1"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.what;
}

TEST(TextEncoding, AnUnchangedLineIsWrittenAsItWasRead) {
  Lines lines{"\xE2\x82\xAC 5", "\xE2\x82\xB9 5", "\xCE\xB2", "Caf\xC3\xA9", "\xE2\x82\xAC 7"};
  Encoding encoding = decodeLines(lines, false);
  ASSERT_EQ(encoding.form, Encoding::kUtf8);
  EXPECT_EQ(lines, (Lines{"? 5", "? 5", "\xE1", "Caf\x82", "? 7"}));
  // Each line that CP437 cannot hold as it is goes back as it was, wherever it stands now.
  EXPECT_EQ(encodedLine("? 7", encoding), "\xE2\x82\xAC 7");
  EXPECT_EQ(encodedLine("\xE1", encoding), "\xCE\xB2");
  // Two lines read alike cannot be told apart: such a line is written as it reads.
  EXPECT_EQ(encodedLine("? 5", encoding), "? 5");
  // A changed line is written as it reads; so is one that needed nothing kept.
  EXPECT_EQ(encodedLine("? 8", encoding), "? 8");
  EXPECT_EQ(encodedLine("Caf\x82", encoding), "Caf\xC3\xA9");
  EXPECT_EQ(encodedLine("\xE1 x", encoding), "\xC3\x9F x");
  // A CP437 file's lines are written as they are.
  EXPECT_EQ(encodedLine("Caf\x82", Encoding{}), "Caf\x82");
}

// Files in each form: what a reader gets (as the screen shows it) and what a rewrite of the
// lines read, with a line added, writes.
TEST(TextEncoding, AFileIsReadAndRewrittenInItsOwnForm) {
  struct Case {
    const char* what;
    std::string stored;
    Lines shown;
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
       {"Café ═", "?q? ?"},
       Encoding::kUtf8,
       "Caf\xC3\xA9 \xE2\x95\x90\r\n\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC\r\nn\xC3\xA9 "
       "\xE2\x95\x90\r\n"},
      {"UTF-8 with LF line ends",
       "na\xC3\xAFve\n",
       {"naïve"},
       Encoding::kUtf8,
       "na\xC3\xAFve\r\nn\xC3\xA9 \xE2\x95\x90\r\n"},
      {"ASCII", "plain\r\n", {"plain"}, Encoding::kCp437, "plain\r\nn\x82 \xCD\r\n"},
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
    EXPECT_EQ(shown(file->lines), c.shown) << c.what;
    EXPECT_EQ(file->encoding.form, c.form) << c.what;
    Lines lines = file->lines;
    lines.push_back("n\x82 \xCD");
    ASSERT_TRUE(rig.files.rewrite("K_A.DAT", lines, file->encoding)) << c.what;
    EXPECT_EQ(rig.readBytes("K_A.DAT"), c.rewritten) << c.what;
    // As stored: the bytes of each line, never decoded.
    auto stored = rig.files.read("K_A.DAT", ReadLimits{}, TextForm::kAsStored);
    ASSERT_TRUE(stored) << c.what;
    EXPECT_EQ(stored->lines, splitLines(c.rewritten)) << c.what;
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
  EXPECT_EQ(file->lines, (Lines{"Caf", "\xCD"}));
}

}  // namespace
}  // namespace orbloft
